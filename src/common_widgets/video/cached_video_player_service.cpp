#include "common_widgets/video/cached_video_player_service.h"

#include <exception>
#include <optional>
#include <utility>

#include "runtime/exception.h"

namespace zolt {

namespace {

// The player, sharing its ownership with the cache's hold on the file it plays: the file stays
// until the last owner lets the player go.
std::shared_ptr<VideoPlayer> holding(std::shared_ptr<VideoPlayer> player, MediaHold hold) {
  if (!player || !hold) return player;
  VideoPlayer* raw = player.get();
  return std::shared_ptr<VideoPlayer>(raw, [player = std::move(player), hold = std::move(hold)](VideoPlayer*) mutable {
    player.reset();
    hold.reset();
  });
}

}  // namespace

CachedVideoPlayerService::CachedVideoPlayerService(std::shared_ptr<MediaCache> cacheManager,
                                                   std::shared_ptr<VideoPlayerFactory> players,
                                                   VideoPlayerOptions playerOptions)
    : cacheManager_(std::move(cacheManager)), players_(std::move(players)), playerOptions_(playerOptions) {}

QCoro::Task<std::shared_ptr<VideoPlayer>> CachedVideoPlayerService::getControllerForVideo(std::string url) {
  // Members are read before the first wait and copied: the service may go while a fetch runs.
  const std::shared_ptr<MediaCache> cache = cacheManager_;
  const std::shared_ptr<VideoPlayerFactory> players = players_;
  const VideoPlayerOptions options = playerOptions_;
  std::shared_ptr<VideoPlayer> player;
  try {
    MediaHold hold = cache->hold(url);
    std::optional<std::string> path = cache->lookup(url);
    if (!path) {
      // The one download of the URL (a running one is joined), then its file: a looping or a
      // later player never goes back to the network. A URL that cannot be fetched streams.
      try {
        auto fetching = cache->fetch(url);
        path = co_await fetching;
      } catch (...) {
      }
    }
    player = path ? holding(players->create(VideoDataSource::file(*path), options), std::move(hold))
                  : players->create(VideoDataSource::network(url), options);
  } catch (...) {
    // Whatever went wrong (the cache's disk, the player backend), the page only says this.
  }
  if (!player) throw Exception("Failed to load video");
  co_return player;
}

}  // namespace zolt
