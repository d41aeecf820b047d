#include "features/assessments/presentation/assessment_type_slider_model.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "common_widgets/video/video_player_service.h"
#include "runtime/container.h"

namespace zolt {

namespace {

double wholeSeconds(std::chrono::milliseconds time) { return std::floor(static_cast<double>(time.count()) / 1000.0); }

}  // namespace

AssessmentTypeSliderModel::AssessmentTypeSliderModel(QObject* parent) : AssessmentInputModel(parent) {}

AssessmentTypeSliderModel::~AssessmentTypeSliderModel() { release(); }

void AssessmentTypeSliderModel::setVideoSink(QObject* sink) {
  if (sink == videoSink_) return;
  if (player_ && videoSink_) player_->removeVideoSink(videoSink_);
  videoSink_ = sink;
  if (player_ && videoSink_) player_->addVideoSink(videoSink_);
  emit videoSinkChanged();
}

QString AssessmentTypeSliderModel::pickText(double position, double maximum) {
  if (maximum <= 0) return QStringLiteral("0.0");
  return QString::number(std::clamp(position / maximum, 0.0, 1.0), 'f', 1);
}

void AssessmentTypeSliderModel::attached() {
  AssessmentInputModel::attached();
  if (hasVideo()) {
    // Runs on by itself; the player reports back on the event loop.
    [[maybe_unused]] auto start = startPlayer(assessment().assessmentVideo);
  }
}

QCoro::Task<void> AssessmentTypeSliderModel::startPlayer(std::string url) {
  // The input may go away while the player loads; after each wait only `self` says whether it
  // is still there.
  const QPointer<AssessmentTypeSliderModel> self(this);
  std::shared_ptr<VideoPlayer> player;
  try {
    const auto service = container().read(videoPlayerService);
    auto made = service->getControllerForVideo(std::move(url));
    player = co_await made;
    if (!self) {
      player->dispose();
      co_return;
    }
    adopt(player);
    auto initialised = player->initialize();
    co_await initialised;
  } catch (...) {
    // A video that cannot play stays on the spinner and offers nothing to pick, like one still
    // loading: the input never takes the page down.
    co_return;
  }
  if (!self || player_ != player) co_return;
  // Paused, not stopped: a paused player shows the frame at its position, so the video follows
  // the slider; a stopped one shows nothing.
  player->pause();
  const VideoPlayerValue value = player->value();
  // A video shorter than a second still gets a slider with somewhere to go.
  maximum_ = std::max(1.0, wholeSeconds(value.duration));
  if (value.aspectRatio > 0) aspectRatio_ = value.aspectRatio;
  position_ = 0;
  ready_ = true;
  emit changed();
}

void AssessmentTypeSliderModel::adopt(std::shared_ptr<VideoPlayer> player) {
  release();
  player_ = std::move(player);
  listener_ = player_->addListener([this] { followPlayer(); });
  if (videoSink_) player_->addVideoSink(videoSink_);
}

void AssessmentTypeSliderModel::release() {
  if (!player_) return;
  if (listener_) player_->removeListener(*listener_);
  if (videoSink_) player_->removeVideoSink(videoSink_);
  player_->dispose();
  listener_.reset();
  player_.reset();
}

void AssessmentTypeSliderModel::followPlayer() {
  if (!ready_ || !player_) return;
  const double position = wholeSeconds(player_->value().position);
  if (position == position_) return;
  position_ = position;
  emit changed();
}

void AssessmentTypeSliderModel::dragging(double value) {
  if (!ready_) return;
  position_ = std::floor(value);
  if (player_) player_->seekTo(std::chrono::seconds(static_cast<std::int64_t>(std::floor(value))));
  emit changed();
}

void AssessmentTypeSliderModel::dragEnded(double value) {
  if (!ready_) return;
  position_ = std::floor(value);
  emit changed();
  AvailableAssessmentValue picked = AvailableAssessmentValue::blank();
  picked.value = pickText(position_, maximum_).toStdString();
  pick(std::move(picked));
}

void AssessmentTypeSliderModel::onState(const AssessmentConfirmState* previous, const AssessmentConfirmState& next) {
  if (previous && resetsSliders(*previous, next)) position_ = 0;
}

}  // namespace zolt
