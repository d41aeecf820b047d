/*
 * Turns the host's adapters into the overrides a container is built with, moving each port out of
 * the by-value argument. Channel, platform, wake lock and playback observer are overridden in
 * every case, while HTTP, video, audio and audio session are skipped when empty. The video and
 * audio overrides both read the media cache through its cell.
 */
#include "app/module_overrides.h"

#include "common_widgets/playback/playback_observer_cell.h"
#include "common_widgets/video/cached_video_player_service.h"
#include "common_widgets/video/video_player_service.h"
#include "platform/qt/desktop_screen_wake_lock.h"
#include "runtime/cells.h"
#include "services/platform_cells.h"

namespace zolt {

std::vector<Override> moduleOverrides(ModulePorts ports) {
  std::vector<Override> overrides{
      hostChannel.overrideWithValue(std::move(ports.channel)),
      hostPlatform.overrideWithValue(std::move(ports.platform)),
      mediaCache.overrideWith([media = std::move(ports.media)](Ref&) -> std::shared_ptr<MediaCache> {
        // An empty function throws when the cell is built, not while this list is made.
        if (!media) throw Exception("No media cache");
        return media();
      }),
  };
  if (ports.http) overrides.push_back(httpTransport.overrideWithValue(std::move(ports.http)));
  if (ports.videoPlayers) {
    overrides.push_back(videoPlayerService.overrideWith(
        [players = std::move(ports.videoPlayers)](Ref& ref) -> std::shared_ptr<VideoPlayerService> {
          return std::make_shared<CachedVideoPlayerService>(ref.read(mediaCache), players);
        }));
  }
  if (ports.audioPlayers) {
    overrides.push_back(audioPlayerFactory.overrideWith(
        [make = std::move(ports.audioPlayers)](Ref& ref) { return make(ref.read(mediaCache)); }));
  }
  if (ports.audioSession) overrides.push_back(audioSession.overrideWithValue(std::move(ports.audioSession)));
  if (!ports.screenWakeLock) {
    // The callback keeps its own copy of the observer, because the port is moved from further
    // down.
    ports.screenWakeLock = std::make_shared<DesktopScreenWakeLock>([observer = ports.playbackObserver](bool held) {
      if (observer) observer->onPlaybackEvent(PlaybackEvent::wakeLock(held));
    });
  }
  overrides.push_back(screenWakeLock.overrideWithValue(std::move(ports.screenWakeLock)));
  overrides.push_back(playbackObserver.overrideWithValue(std::move(ports.playbackObserver)));
  return overrides;
}

}  // namespace zolt
