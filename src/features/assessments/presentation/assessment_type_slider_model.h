#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include "features/assessments/presentation/assessment_input_model.h"
#include "platform/video_player.h"

namespace zolt {

// "Video-Slider": the assessment's video on a player of its own, scrubbed with a slider in whole
// seconds; letting go picks the position as a share of the video's length, with one decimal.
class AssessmentTypeSliderModel : public zolt::AssessmentInputModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY changed)
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  Q_PROPERTY(double maximum READ maximum NOTIFY changed)
  Q_PROPERTY(double position READ position NOTIFY changed)
  Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY changed)
  Q_PROPERTY(QObject* videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)

 public:
  explicit AssessmentTypeSliderModel(QObject* parent = nullptr);
  ~AssessmentTypeSliderModel() override;

  // Without a video only the placeholder shows and nothing can be picked.
  bool hasVideo() const { return !assessment().assessmentVideo.empty(); }
  // The video is initialised: its frame and the slider show.
  bool ready() const { return ready_; }
  double maximum() const { return maximum_; }
  double position() const { return position_; }
  double aspectRatio() const { return aspectRatio_; }
  QObject* videoSink() const { return videoSink_; }
  void setVideoSink(QObject* sink);

  // The pick for a position on a video of this many whole seconds: "0.0" to "1.0".
  static QString pickText(double position, double maximum);

  // While dragging: the position follows the handle and the video seeks there.
  Q_INVOKABLE void dragging(double value);
  Q_INVOKABLE void dragEnded(double value);

 signals:
  void videoSinkChanged();

 protected:
  void attached() override;
  void onState(const AssessmentConfirmState* previous, const AssessmentConfirmState& next) override;

 private:
  QCoro::Task<void> startPlayer(std::string url);
  void adopt(std::shared_ptr<VideoPlayer> player);
  void release();
  void followPlayer();

  std::shared_ptr<VideoPlayer> player_;
  std::optional<VideoPlayer::ListenerId> listener_;
  QPointer<QObject> videoSink_;
  double maximum_ = 1;
  bool ready_ = false;
  double position_ = 0;
  double aspectRatio_ = 16.0 / 9.0;
};

}  // namespace zolt
