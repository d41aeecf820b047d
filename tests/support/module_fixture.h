#pragma once

#include <memory>
#include <string>

#include "fake_host_channel.h"
#include "in_memory_media_cache.h"
#include "runtime/cells.h"
#include "runtime/manual_scheduler.h"
#include "services/platform_cells.h"

namespace zolt {

// A container wired like the module's, with an in-memory host and virtual time.
struct ModuleFixture {
  explicit ModuleFixture(std::vector<Override> extra = {}) : container(scheduler, overrides(std::move(extra))) {}

  std::vector<Override> overrides(std::vector<Override> extra) {
    extra.push_back(hostChannel.overrideWithValue(channel));
    extra.push_back(hostPlatform.overrideWithValue(platform));
    extra.push_back(mediaCache.overrideWithValue(media));
    return extra;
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
