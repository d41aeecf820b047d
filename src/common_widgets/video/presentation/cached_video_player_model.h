#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/video_player.h"
#include "runtime/load_state.h"
#include "runtime/subscription.h"
#include "ui/page_model.h"

namespace zolt {

// The model of one CachedVideoPlayerWidget: follows the video player cell of its URL (keeping it
// alive while the widget shows) and hands the player the widget's video sink.
class CachedVideoPlayerModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
  Q_PROPERTY(QObject* videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
  Q_PROPERTY(State state READ state NOTIFY stateChanged)
  Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY aspectRatioChanged)

 public:
  enum class State { Loading, Failed, NotInitialized, Ready };
  Q_ENUM(State)

  explicit CachedVideoPlayerModel(QObject* parent = nullptr);
  ~CachedVideoPlayerModel() override;

  QString url() const { return url_; }
  void setUrl(const QString& url);
  QObject* videoSink() const { return videoSink_; }
  void setVideoSink(QObject* sink);
  State state() const { return state_; }
  double aspectRatio() const { return aspectRatio_; }

 signals:
  void urlChanged();
  void videoSinkChanged();
  void stateChanged();
  void aspectRatioChanged();

 protected:
  void attached() override;

 private:
  using PlayerState = LoadState<std::shared_ptr<VideoPlayer>>;

  void follow();
  void show(const PlayerState& cell);
  void usePlayer(std::shared_ptr<VideoPlayer> player);
  void update();

  QString url_;
  QPointer<QObject> videoSink_;
  State state_ = State::Loading;
  double aspectRatio_ = 1.0;
  State withoutPlayer_ = State::Loading;  // what shows while the cell has no player: loading or failed
  std::shared_ptr<VideoPlayer> player_;
  std::optional<VideoPlayer::ListenerId> playerListener_;
  Subscription cell_;
};

}  // namespace zolt
