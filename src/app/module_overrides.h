#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio_player.h"
#include "platform/audio_session.h"
#include "platform/host_channel.h"
#include "platform/host_platform.h"
#include "platform/http_transport.h"
#include "platform/media_cache.h"
#include "platform/screen_wake_lock.h"
#include "platform/video_player.h"
#include "runtime/cell_decl.h"

namespace zolt {

class PlaybackObserver;

// The adapters behind the module's ports, as the composition root (or a test) makes them.
struct ModulePorts {
  std::shared_ptr<HostChannel> channel;
  std::shared_ptr<HostPlatform> platform;
  std::shared_ptr<HttpTransport> http;
  // Made when first used: a disk cache scans its folder, which must stay off the first frame.
  std::function<std::shared_ptr<MediaCache>()> media;
  std::shared_ptr<VideoPlayerFactory> videoPlayers;
  // Made with the media cache when first used: clips heard once are not downloaded again.
  std::function<std::shared_ptr<AudioPlayerFactory>(std::shared_ptr<MediaCache>)> audioPlayers;
  std::shared_ptr<AudioSession> audioSession;
  // Told every state the playback engines publish and every cue they start; may be null.
  std::shared_ptr<PlaybackObserver> playbackObserver;
  // The host's way to keep the screen on; without one, the desktop's, which only tells the
  // playback observer.
  std::shared_ptr<ScreenWakeLock> screenWakeLock;
};

// The container's overrides for these ports, and the services made from them (the video
// service over the media cache). A port left empty keeps its cell's own build. The module and the test fixtures both
// use it.
std::vector<Override> moduleOverrides(ModulePorts ports);

}  // namespace zolt
