#include "platform/qt/multimedia/qt_audio_player.h"

#include <coroutine>
#include <utility>
#include <vector>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QMediaPlayer>
#include <QRegularExpression>

#include "platform/qt/multimedia/media_player_release.h"
#include "runtime/exception.h"

namespace zolt {

namespace qt_audio_player_detail {

// One load in progress, shared by the player and the coroutine waiting for it.
struct Loading {
  bool finished = false;
  bool loaded = false;  // the media is in; waiting a moment for its length
  std::optional<std::string> failure;
  std::coroutine_handle<> waiter;
  TimerHandle timeout;
};

}  // namespace qt_audio_player_detail

namespace {

using qt_audio_player_detail::Loading;
using namespace std::chrono_literals;

// Some backends tell the length of a clip a moment after it has loaded.
constexpr Scheduler::Duration kLengthGrace = 1s;

struct LoadingAwaiter {
  std::shared_ptr<Loading> loading;

  bool await_ready() const noexcept { return loading->finished; }
  void await_suspend(std::coroutine_handle<> waiter) { loading->waiter = waiter; }
  void await_resume() const {
    if (loading->failure) throw Exception(*loading->failure);
  }
};

QUrl webUrl(const std::string& address) {
  QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const bool web = url.scheme() == "http" || url.scheme() == "https";
  return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

}  // namespace

QtAudioPlayer::QtAudioPlayer(std::shared_ptr<Scheduler> scheduler, std::shared_ptr<MediaCache> media,
                             Scheduler::Duration loadTimeout)
    : scheduler_(std::move(scheduler)), media_(std::move(media)), loadTimeout_(loadTimeout), context_(new QObject()) {}

QMediaPlayer& QtAudioPlayer::mediaPlayer() {
  if (player_) return *player_;
  player_ = new QMediaPlayer();
  // Always an output, also where no device exists: a player without one cannot run a clip on
  // every backend (GStreamer fails its pipeline), and a clip must load and run, silently.
  audio_ = new QAudioOutput(player_);
  player_->setAudioOutput(audio_);
  QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, context_, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::InvalidMedia) return settle("The clip could not be loaded");
    if (status != QMediaPlayer::LoadedMedia || !loading_ || loading_->finished) return;
    if (player_->duration() > 0) return settle(std::nullopt);
    loading_->loaded = true;
    loading_->timeout.cancel();
    loading_->timeout = scheduler_->after(kLengthGrace, [this] { settle(std::nullopt); });
  });
  QObject::connect(player_, &QMediaPlayer::durationChanged, context_, [this](qint64 duration) {
    if (duration > 0 && loading_ && loading_->loaded) settle(std::nullopt);
  });
  QObject::connect(player_, &QMediaPlayer::errorOccurred, context_, [this](QMediaPlayer::Error, const QString&) {
    settle("The clip could not be played");
  });
  return *player_;
}

QtAudioPlayer::~QtAudioPlayer() { dispose(); }

QString QtAudioPlayer::assetPath(const std::string& address) {
  static const QRegularExpression pattern("^asset:///audio/([A-Za-z0-9_-]+\\.mp3)$");
  const auto match = pattern.match(QString::fromStdString(address));
  if (!match.hasMatch()) return {};
  const QString path = ":/audio/" + match.captured(1);
  return QFile::exists(path) ? path : QString();
}

QCoro::Task<std::optional<std::chrono::milliseconds>> QtAudioPlayer::load(std::string address) {
  return loadResolved(std::move(address), alive_);
}

QCoro::Task<std::optional<std::chrono::milliseconds>> QtAudioPlayer::loadResolved(std::string address,
                                                                                   std::shared_ptr<bool> alive) {
  if (disposed_) throw Exception("The audio player was disposed");
  if (address.rfind("asset:", 0) == 0) {
    const QString path = assetPath(address);
    if (path.isEmpty()) throw Exception("No such cue sound");
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
      delete file;
      throw Exception("The cue sound could not be read");
    }
    startLoading(QUrl("qrc" + path), file);
    held_.reset();
  } else {
    const QUrl url = webUrl(address);
    if (url.isEmpty()) throw Exception("The clip address cannot be played");
    // The file stays in the cache while this player has it loaded.
    MediaHold held = media_->hold(address);
    auto fetch = media_->fetch(address);
    const std::string file = co_await fetch;
    if (!*alive || disposed_) throw Exception("The audio player was disposed");
    startLoading(QUrl::fromLocalFile(QString::fromStdString(file)), nullptr);
    held_ = std::move(held);
  }
  LoadingAwaiter awaiter{loading_};
  co_await awaiter;
  // The awaiter threw if the player went away meanwhile (dispose settles with a failure).
  if (!*alive) throw Exception("The audio player was disposed");
  const qint64 duration = player_->duration();
  if (duration <= 0) co_return std::nullopt;
  co_return std::chrono::milliseconds(duration);
}

void QtAudioPlayer::startLoading(const QUrl& url, QFile* device) {
  settle("Replaced by another clip");
  // Each clip gets a media player of its own: a new source on a pipeline that has run can block
  // the UI thread for good in Qt 6.4's GStreamer backend (its flush waits on a stream lock that a
  // streaming thread holds while it waits for the UI thread).
  retireMediaPlayer();
  loading_ = std::make_shared<Loading>();
  loading_->timeout = scheduler_->after(loadTimeout_, [this] { settle("The clip did not load in time"); });
  resource_ = device;
  if (device) {
    mediaPlayer().setSourceDevice(device, url);
  } else {
    mediaPlayer().setSource(url);
  }
}

void QtAudioPlayer::retireMediaPlayer() {
  if (player_ && context_) QObject::disconnect(player_, nullptr, context_, nullptr);
  // The clip's file goes with the player, which may still read it until its release ends.
  QFile* resource = std::exchange(resource_, nullptr);
  if (resource && player_) {
    resource->setParent(player_);
  } else if (resource) {
    resource->deleteLater();
  }
  releaseMediaPlayer(std::exchange(player_, nullptr));
  audio_ = nullptr;
}

void QtAudioPlayer::settle(std::optional<std::string> failure) {
  const std::shared_ptr<Loading> loading = loading_;
  if (!loading || loading->finished) return;
  loading->timeout.cancel();
  loading->finished = true;
  loading->failure = std::move(failure);
  // Resumed on a later turn: the waiter may dispose this player, which must not happen inside
  // one of the media player's own signals.
  if (const auto waiter = std::exchange(loading->waiter, {})) {
    scheduler_->post([loading, waiter] { waiter.resume(); });
  }
}

void QtAudioPlayer::play() {
  if (!disposed_ && player_) player_->play();
}

void QtAudioPlayer::pause() {
  if (!disposed_ && player_) player_->pause();
}

void QtAudioPlayer::stop() {
  if (!disposed_ && player_) player_->stop();
}

void QtAudioPlayer::seek(std::chrono::milliseconds position) {
  if (!disposed_ && player_) player_->setPosition(position.count());
}

bool QtAudioPlayer::playing() const {
  return !disposed_ && player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

void QtAudioPlayer::dispose() {
  if (disposed_) return;
  disposed_ = true;
  *alive_ = false;
  settle("The audio player was disposed");
  retireMediaPlayer();
  std::exchange(context_, nullptr)->deleteLater();
  held_.reset();
}

}  // namespace zolt
