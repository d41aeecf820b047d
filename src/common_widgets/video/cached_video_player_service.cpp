#include "common_widgets/video/cached_video_player_service.h"

#include <exception>
#include <utility>

#include "runtime/exception.h"

namespace zolt {

CachedVideoPlayerService::CachedVideoPlayerService(std::shared_ptr<MediaCache> cacheManager,
                                                   std::shared_ptr<VideoPlayerFactory> players,
                                                   VideoPlayerOptions playerOptions)
    : cacheManager_(std::move(cacheManager)), players_(std::move(players)), playerOptions_(playerOptions) {}

QCoro::Task<std::shared_ptr<VideoPlayer>> CachedVideoPlayerService::getControllerForVideo(std::string url) {
  std::shared_ptr<VideoPlayer> player;
  try {
    player = playerFor(url);
  } catch (...) {
    // Whatever went wrong (the cache's disk, the player backend), the page only says this.
  }
  if (!player) throw Exception("Failed to load video");
  co_return player;
}

std::shared_ptr<VideoPlayer> CachedVideoPlayerService::playerFor(const std::string& url) {
  if (auto path = cacheManager_->lookup(url)) return players_->create(VideoDataSource::file(*path), playerOptions_);
  cacheManager_->download(url);
  return players_->create(VideoDataSource::network(url), playerOptions_);
}

}  // namespace zolt
