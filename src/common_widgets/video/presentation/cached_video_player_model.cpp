/*
 * Mirrors a shared video player into QML properties. The cell subscription delivers load states to
 * show(), which swaps the player through usePlayer(), and update() derives the visible state and
 * aspect ratio from the player or, without one, from withoutPlayer_. The player's own listener
 * calls update() too.
 */
#include "common_widgets/video/presentation/cached_video_player_model.h"

#include <utility>

#include "common_widgets/video/video_player_notifier.h"
#include "runtime/container.h"

namespace zolt {

CachedVideoPlayerModel::CachedVideoPlayerModel(QObject* parent) : PageModel(parent) {}

// The player is shared and can outlive this model, so the listener capturing this and the sink
// must be taken off it.
CachedVideoPlayerModel::~CachedVideoPlayerModel() { usePlayer(nullptr); }

void CachedVideoPlayerModel::setUrl(const QString& url) {
  if (url == url_) return;
  url_ = url;
  emit urlChanged();
  if (isAttached()) follow();
}

void CachedVideoPlayerModel::setVideoSink(QObject* sink) {
  if (sink == videoSink_) return;
  if (player_ && videoSink_) player_->removeVideoSink(videoSink_);
  videoSink_ = sink;
  if (player_ && videoSink_) player_->addVideoSink(videoSink_);
  emit videoSinkChanged();
}

void CachedVideoPlayerModel::attached() { follow(); }

void CachedVideoPlayerModel::follow() {
  // The old subscription goes first, so the former URL's cell can no longer bring its player back.
  cell_.reset();
  usePlayer(nullptr);
  withoutPlayer_ = State::Loading;
  try {
    cell_ = container().listen<PlayerState>(
        videoPlayerNotifier(url_.toStdString()), [this](const PlayerState*, const PlayerState& next) { show(next); },
        true);
  } catch (...) {
    // Called from QML: a container that cannot give the cell shows as a video that failed.
    withoutPlayer_ = State::Failed;
  }
  // Needed even when listening failed, since neither usePlayer() nor the catch block publishes the
  // state.
  update();
}

void CachedVideoPlayerModel::show(const PlayerState& cell) {
  // Refreshing keeps the earlier player on screen until the new one is there.
  usePlayer(cell.face() == LoadFace::value ? *cell.value() : nullptr);
  withoutPlayer_ = cell.face() == LoadFace::error ? State::Failed : State::Loading;
  update();
}

void CachedVideoPlayerModel::usePlayer(std::shared_ptr<VideoPlayer> player) {
  // The same player delivered again keeps its one listener and sink registration.
  if (player == player_) return;
  if (player_) {
    if (playerListener_) player_->removeListener(*playerListener_);
    if (videoSink_) player_->removeVideoSink(videoSink_);
    playerListener_.reset();
  }
  player_ = std::move(player);
  if (player_) {
    playerListener_ = player_->addListener([this] { update(); });
    if (videoSink_) player_->addVideoSink(videoSink_);
  }
}

void CachedVideoPlayerModel::update() {
  State next = withoutPlayer_;
  double ratio = aspectRatio_;
  if (player_) {
    const VideoPlayerValue value = player_->value();
    next = value.isInitialized ? State::Ready : State::NotInitialized;
    // A ratio of zero or less is ignored, so the last usable one stays, 1.0 at first.
    if (value.aspectRatio > 0) ratio = value.aspectRatio;
  }
  // The ratio is published before the state, so a handler reacting to Ready already reads the new
  // shape.
  if (ratio != aspectRatio_) {
    aspectRatio_ = ratio;
    emit aspectRatioChanged();
  }
  if (next != state_) {
    state_ = next;
    emit stateChanged();
  }
}

}  // namespace zolt
