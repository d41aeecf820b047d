#include "common_widgets/video/video_player_notifier.h"

#include <chrono>
#include <utility>

#include "common_widgets/video/video_player_service.h"
#include "runtime/exception.h"

namespace zolt {

QCoro::Task<std::shared_ptr<VideoPlayer>> VideoPlayerNotifier::build() {
  Ref& ref = this->ref();
  // Registered before the first wait, so a disposal at any moment releases the player. A rebuild
  // runs this too while the cell stays mounted: the old player then lives until it is replaced.
  ref.onDispose([this, &ref] {
    if (!ref.mounted()) release();
  });
  const auto service = ref.watch(videoPlayerService);
  const auto token = ref.buildToken();
  // A player made for an abandoned build is nobody's: it goes at once.
  const auto keepOrDispose = [&token](const std::shared_ptr<VideoPlayer>& player) {
    if (token.current()) return;
    player->dispose();
    throw BuildAbandoned();
  };

  auto making = service->getControllerForVideo(url_);
  std::shared_ptr<VideoPlayer> player = co_await making;
  keepOrDispose(player);
  try {
    auto initializing = player->initialize();
    co_await initializing;
  } catch (...) {
    player->dispose();
    throw;
  }
  keepOrDispose(player);
  player->setLooping(true);
  player->setVolume(0);
  player->play();
  adopt(player);
  co_return player;
}

void VideoPlayerNotifier::play() { currentPlayer().play(); }

void VideoPlayerNotifier::pause() { currentPlayer().pause(); }

void VideoPlayerNotifier::reset() {
  VideoPlayer& player = currentPlayer();
  player.seekTo(std::chrono::milliseconds(0));
  player.play();
}

VideoPlayer& VideoPlayerNotifier::currentPlayer() const {
  const LoadState<std::shared_ptr<VideoPlayer>>& current = state();
  if (current.value()) return **current.value();
  if (current.hasError()) std::rethrow_exception(current.error());
  throw Exception("No video player for " + url_ + " yet");
}

void VideoPlayerNotifier::adopt(std::shared_ptr<VideoPlayer> player) {
  if (owned_ && owned_ != player) owned_->dispose();
  owned_ = std::move(player);
}

void VideoPlayerNotifier::release() {
  if (auto player = std::exchange(owned_, nullptr)) player->dispose();
}

}  // namespace zolt
