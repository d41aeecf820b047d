#include "common_widgets/video/video_player_notifier.h"

#include <chrono>
#include <utility>

#include "common_widgets/video/video_player_service.h"
#include "runtime/exception.h"

namespace zolt {

namespace {

// A build that a newer build or the cell's disposal overtook: its result is dropped anyway.
Exception abandoned() { return Exception("Video player load was abandoned"); }

}  // namespace

QCoro::Task<std::shared_ptr<VideoPlayer>> VideoPlayerNotifier::build() {
  Ref& ref = this->ref();
  const std::uint64_t build = ++builds_;
  // Registered before the first wait, so a disposal at any moment releases the player. A rebuild
  // runs this too while the cell stays mounted: the old player then lives until it is replaced.
  ref.onDispose([this, &ref] {
    if (!ref.mounted()) release();
  });
  // The element, the ref and this notifier outlive the build; only the outcome may be stale.
  const auto current = [&] { return ref.mounted() && build == builds_; };

  const auto service = ref.watch(videoPlayerService);
  std::shared_ptr<VideoPlayer> player = co_await service->getControllerForVideo(url_);
  if (!current()) {
    player->dispose();
    throw abandoned();
  }
  try {
    co_await player->initialize();
  } catch (...) {
    player->dispose();
    throw;
  }
  if (!current()) {
    player->dispose();
    throw abandoned();
  }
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
