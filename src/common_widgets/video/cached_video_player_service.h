#pragma once

#include <memory>
#include <string>

#include "common_widgets/video/video_player_service.h"
#include "platform/media_cache.h"
#include "platform/video_player.h"

namespace zolt {

// Players over the media cache: a stored video plays from its file; any other streams from the
// network while the cache downloads it for the next time.
class CachedVideoPlayerService final : public VideoPlayerService {
 public:
  CachedVideoPlayerService(std::shared_ptr<MediaCache> cacheManager, std::shared_ptr<VideoPlayerFactory> players,
                           VideoPlayerOptions playerOptions = {});

  // Fails with "Failed to load video" when the cache or the player cannot be had.
  QCoro::Task<std::shared_ptr<VideoPlayer>> getControllerForVideo(std::string url) override;

  const VideoPlayerOptions& playerOptions() const { return playerOptions_; }

 private:
  std::shared_ptr<VideoPlayer> playerFor(const std::string& url);

  std::shared_ptr<MediaCache> cacheManager_;
  std::shared_ptr<VideoPlayerFactory> players_;
  VideoPlayerOptions playerOptions_;
};

}  // namespace zolt
