#pragma once

#include <memory>
#include <string>

#include "app/module_overrides.h"
#include "fake_host_channel.h"
#include "in_memory_media_cache.h"
#include "runtime/cells.h"
#include "runtime/manual_scheduler.h"
#include "services/platform_cells.h"

namespace zolt {

// A container wired like the module's, with an in-memory host and virtual time.
struct ModuleFixture {
  explicit ModuleFixture(std::vector<Override> extra = {}) : container(scheduler, overrides(std::move(extra))) {}

  // The module's own wiring over the fakes; extra overrides come last and win.
  std::vector<Override> overrides(std::vector<Override> extra) {
    auto all = moduleOverrides({.channel = channel, .platform = platform, .media = [cache = media] { return cache; }});
    for (auto& override : extra) all.push_back(std::move(override));
    return all;
  }

  // Sends "getResult" with this JSON text, as the host does.
  ChannelValue configure(const std::string& json);

  ManualScheduler scheduler;
  std::shared_ptr<FakeHostChannel> channel = std::make_shared<FakeHostChannel>();
  std::shared_ptr<RecordingHostPlatform> platform = std::make_shared<RecordingHostPlatform>();
  std::shared_ptr<InMemoryMediaCache> media = std::make_shared<InMemoryMediaCache>();
  Container container;
};

}  // namespace zolt
