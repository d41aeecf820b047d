#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/host_channel.h"
#include "platform/host_platform.h"
#include "platform/http_transport.h"
#include "platform/media_cache.h"
#include "platform/video_player.h"
#include "runtime/cell_decl.h"

namespace zolt {

// The adapters behind the module's ports, as the composition root (or a test) makes them.
struct ModulePorts {
  std::shared_ptr<HostChannel> channel;
  std::shared_ptr<HostPlatform> platform;
  std::shared_ptr<HttpTransport> http;
  // Made when first used: a disk cache scans its folder, which must stay off the first frame.
  std::function<std::shared_ptr<MediaCache>()> media;
  std::shared_ptr<VideoPlayerFactory> videoPlayers;
};

// The container's overrides for these ports, and the services made from them (the video
// service over the media cache). The module and the test fixtures both use it.
std::vector<Override> moduleOverrides(ModulePorts ports);

}  // namespace zolt
