#include "platform/qt/multimedia/qt_video_player.h"

#include <algorithm>
#include <coroutine>
#include <utility>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>

#include "platform/qt/multimedia/media_player_release.h"
#include "runtime/exception.h"

namespace zolt {

namespace qt_video_player_detail {

// An initialisation in progress, shared by the player and the coroutines waiting for it.
struct Loading {
  bool finished = false;
  std::optional<std::string> failure;
  std::vector<std::coroutine_handle<>> waiters;
  TimerHandle timeout;
};

}  // namespace qt_video_player_detail

namespace {

using qt_video_player_detail::Loading;

struct LoadingAwaiter {
  std::shared_ptr<Loading> loading;

  bool await_ready() const noexcept { return loading->finished; }
  void await_suspend(std::coroutine_handle<> waiter) { loading->waiters.push_back(waiter); }
  void await_resume() const {
    if (loading->failure) throw Exception(*loading->failure);
  }
};

// Owns only the loading state: the player may be disposed and gone by the time it resumes.
QCoro::Task<void> awaitLoading(std::shared_ptr<Loading> loading) {
  // A named awaiter: g++ 12 destroys a temporary one in co_await twice.
  LoadingAwaiter awaiter{std::move(loading)};
  co_await awaiter;
}

QUrl playableUrl(const VideoDataSource& source) {
  if (source.location.empty()) return {};
  const QString location = QString::fromStdString(source.location);
  if (source.kind == VideoDataSource::Kind::file) return QUrl::fromLocalFile(location);
  // A network source is only ever fetched over the network, whatever the backend would accept.
  QUrl url(location, QUrl::StrictMode);
  const bool web = url.scheme() == "http" || url.scheme() == "https";
  return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

}  // namespace

QtVideoPlayer::QtVideoPlayer(std::shared_ptr<Scheduler> scheduler, VideoDataSource source, VideoPlayerOptions options,
                             Scheduler::Duration initializeTimeout)
    : scheduler_(std::move(scheduler)),
      source_(std::move(source)),
      options_(options),
      initializeTimeout_(initializeTimeout),
      context_(new QObject()),
      player_(new QMediaPlayer()),
      sink_(new QVideoSink(player_)) {
  player_->setVideoSink(sink_);
  if (!QMediaDevices::defaultAudioOutput().isNull()) {
    audio_ = new QAudioOutput(player_);
    player_->setAudioOutput(audio_);
  }
  connectPlayer();
  if (!options_.allowBackgroundPlayback) followApplicationState();
}

QtVideoPlayer::~QtVideoPlayer() { dispose(); }

void QtVideoPlayer::connectPlayer() {
  QObject* context = context_;
  const auto refreshed = [this] { refresh(); };
  QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, context, [this](QMediaPlayer::MediaStatus status) {
    const bool loaded =
        status == QMediaPlayer::LoadedMedia ||
        ((status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::BufferedMedia) && player_->hasVideo());
    if (loaded) settle(std::nullopt);
    if (status == QMediaPlayer::InvalidMedia) settle("The video could not be loaded");
    refresh();
  });
  QObject::connect(player_, &QMediaPlayer::errorOccurred, context, [this](QMediaPlayer::Error, const QString& message) {
    settle(message.isEmpty() ? "The video could not be played" : message.toStdString());
    refresh();
  });
  QObject::connect(player_, &QMediaPlayer::playbackStateChanged, context, refreshed);
  QObject::connect(player_, &QMediaPlayer::positionChanged, context, refreshed);
  QObject::connect(player_, &QMediaPlayer::durationChanged, context, refreshed);
  QObject::connect(player_, &QMediaPlayer::loopsChanged, context, refreshed);
  QObject::connect(player_, &QMediaPlayer::metaDataChanged, context, refreshed);
  // Queued: the backend may emit from its own thread, with the sink's lock held.
  QObject::connect(
      sink_, &QVideoSink::videoFrameChanged, context, [this](const QVideoFrame& frame) { showFrame(frame); },
      Qt::QueuedConnection);
}

void QtVideoPlayer::followApplicationState() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  QObject::connect(app, &QGuiApplication::applicationStateChanged, context_, [this](Qt::ApplicationState state) {
    const bool background = state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
    if (background && player_->playbackState() == QMediaPlayer::PlayingState) {
      pausedInBackground_ = true;
      player_->pause();
    } else if (state == Qt::ApplicationActive && std::exchange(pausedInBackground_, false)) {
      player_->play();
    }
  });
}

QCoro::Task<void> QtVideoPlayer::initialize() {
  if (!loading_) load();
  return awaitLoading(loading_);
}

void QtVideoPlayer::load() {
  loading_ = std::make_shared<Loading>();
  if (disposed_) return settle("The video player was disposed");
  const QUrl url = playableUrl(source_);
  if (url.isEmpty()) return settle("The video source cannot be played");
  if (!player_->isAvailable()) return settle("No media backend is available");
  // Cancelled in settle() and by dispose(), so it never outlives the player.
  loading_->timeout = scheduler_->after(initializeTimeout_, [this] { settle("The video did not load in time"); });
  player_->setSource(url);
}

void QtVideoPlayer::settle(std::optional<std::string> failure) {
  const std::shared_ptr<Loading> loading = loading_;
  if (!loading || loading->finished) return;
  loading->timeout.cancel();
  loading->finished = true;
  loading->failure = std::move(failure);
  if (!loading->failure) initialized_ = true;
  // The waiters resume on a later turn: what they do next may dispose this player, which must
  // not happen inside one of its own signals.
  for (const auto waiter : std::exchange(loading->waiters, {})) {
    scheduler_->post([loading, waiter] { waiter.resume(); });
  }
}

// A pause or play asked for while the app is away replaces the one the app's going made, so
// coming back does not start a video that was paused meanwhile (a session pausing its exercise).
void QtVideoPlayer::play() {
  pausedInBackground_ = false;
  if (!disposed_) player_->play();
}

void QtVideoPlayer::pause() {
  pausedInBackground_ = false;
  if (!disposed_) player_->pause();
}

void QtVideoPlayer::seekTo(std::chrono::milliseconds position) {
  if (!disposed_) player_->setPosition(position.count());
}

void QtVideoPlayer::setLooping(bool looping) {
  if (!disposed_) player_->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void QtVideoPlayer::setVolume(double volume) {
  if (disposed_) return;
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (audio_) audio_->setVolume(static_cast<float>(volume_));
  refresh();
}

void QtVideoPlayer::dispose() {
  if (disposed_) return;
  disposed_ = true;
  settle("The video player was disposed");
  // Nothing reaches this object any more, not even a frame already queued. The context may be
  // running one of its slots right now, so it goes later.
  QObject* context = std::exchange(context_, nullptr);
  QObject::disconnect(player_, nullptr, context, nullptr);
  QObject::disconnect(sink_, nullptr, context, nullptr);
  if (QCoreApplication::instance()) QObject::disconnect(QCoreApplication::instance(), nullptr, context, nullptr);
  QCoreApplication::removePostedEvents(context);
  context->deleteLater();
  releaseMediaPlayer(player_);
  player_ = nullptr;
  sink_ = nullptr;
  audio_ = nullptr;
  views_.clear();
}

VideoPlayer::ListenerId QtVideoPlayer::addListener(std::function<void()> listener) {
  listeners_.emplace(nextListener_, std::move(listener));
  return nextListener_++;
}

void QtVideoPlayer::removeListener(ListenerId id) { listeners_.erase(id); }

void QtVideoPlayer::addVideoSink(QObject* sink) {
  auto* view = qobject_cast<QVideoSink*>(sink);
  if (disposed_ || !view || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.emplace_back(view);
  if (lastFrame_.isValid()) view->setVideoFrame(lastFrame_);  // a paused video shows at once
}

void QtVideoPlayer::removeVideoSink(QObject* sink) {
  std::erase_if(views_, [sink](const QPointer<QVideoSink>& view) { return !view || view == sink; });
}

void QtVideoPlayer::showFrame(const QVideoFrame& frame) {
  lastFrame_ = frame;
  for (const auto& view : views_) {
    if (view) view->setVideoFrame(frame);
  }
  refresh();
}

double QtVideoPlayer::aspectRatio() const {
  // The pictures themselves once they come; until then what the media says of itself.
  QSize size = lastFrame_.isValid() ? lastFrame_.size() : QSize();
  if (size.isEmpty()) size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
  return size.isEmpty() ? 1.0 : static_cast<double>(size.width()) / size.height();
}

void QtVideoPlayer::refresh() {
  if (disposed_) return;
  VideoPlayerValue next;
  next.isInitialized = initialized_;
  next.isPlaying = player_->playbackState() == QMediaPlayer::PlayingState;
  next.isLooping = player_->loops() == QMediaPlayer::Infinite;
  next.volume = volume_;
  next.position = std::chrono::milliseconds(player_->position());
  next.duration = std::chrono::milliseconds(player_->duration());
  next.aspectRatio = initialized_ ? aspectRatio() : 1.0;
  if (next == value_) return;
  value_ = next;
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) listener();
}

}  // namespace zolt
