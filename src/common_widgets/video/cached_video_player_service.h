#pragma once

#include <memory>
#include <string>

#include "common_widgets/video/video_player_service.h"
#include "platform/media_cache.h"
#include "platform/video_player.h"

namespace zolt {

// Players over the media cache: a video plays from its stored file, fetched first when the cache
// does not hold it yet (players of one URL share its one download), so a loop, a second player or
// a second showing never asks the network again. A video that cannot be fetched streams from the
// network. The file is held (never evicted) while its player lives.
class CachedVideoPlayerService final : public VideoPlayerService {
 public:
  CachedVideoPlayerService(std::shared_ptr<MediaCache> cacheManager, std::shared_ptr<VideoPlayerFactory> players,
                           VideoPlayerOptions playerOptions = {});

  // Fails with "Failed to load video" when the cache or the player cannot be had.
  QCoro::Task<std::shared_ptr<VideoPlayer>> getControllerForVideo(std::string url) override;

  const VideoPlayerOptions& playerOptions() const { return playerOptions_; }

 private:
  std::shared_ptr<MediaCache> cacheManager_;
  std::shared_ptr<VideoPlayerFactory> players_;
  VideoPlayerOptions playerOptions_;
};

}  // namespace zolt
