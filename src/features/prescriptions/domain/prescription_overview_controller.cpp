#include "features/prescriptions/domain/prescription_overview_controller.h"

#include <algorithm>
#include <utility>

#include "common_widgets/playback/playback_observer_cell.h"
#include "common_widgets/timer/timer_controller.h"
#include "features/prescriptions/domain/prescription_audio_player_controller.h"
#include "features/prescriptions/domain/prescription_categories_controller.h"
#include "features/prescriptions/domain/prescription_sequence.h"
#include "features/prescriptions/domain/selected_prescribed_exercise_index.h"
#include "services/application_state.h"
#include "services/screen_awake.h"

namespace zolt {

PrescriptionOverviewState PrescriptionOverviewController::build() {
  const PrescribedExercisePick pick = ref().watch(selectedPrescribedExerciseIndex);
  const auto list = ref().read(prescriptionCategoriesController);
  observer_ = ref().read(playbackObserver);
  if (!clock_) clock_ = std::make_unique<PlaybackClock>(ref().scheduler());
  if (!video_) video_ = std::make_unique<ExerciseVideo>(ref().container());

  clock_->cancel();
  video_->forget();
  cuePlayer_.reset();
  awake_.reset();
  idle_ = false;
  available_ = false;
  heldWhileAway_ = false;
  ref().onCancel([this] { leave(); });
  ref().onDispose([this] {
    clock_->cancel();
    video_->forget();
    cuePlayer_.reset();
    awake_.reset();
  });

  exerciseSequence_ = flattenPrescriptions(list.value().value_or(std::vector<BodySegmentExercise>{}));
  const auto index = indexOfPick(exerciseSequence_, pick);
  if (!index) {
    idle_ = true;
    throw PrescriptionUnavailable();
  }
  available_ = true;
  currentIndex_ = *index;
  currentPrescribedExercise_ = exerciseSequence_[currentIndex_];
  cuePlayer_ = ref().container().listen<LoadState<bool>>(prescriptionAudioPlayerController,
                                                         [](const auto*, const auto&) {});
  awake_ = ref().container().listen<bool>(screenAwake, [](const bool*, const bool&) {});
  ref().listen(applicationState,
               onForegroundChange([this] { leaveForeground(); }, [this] { returnToForeground(); }));
  auto state = PrescriptionOverviewState::prescribedExerciseInfo(currentPrescribedExercise_);
  report(state);
  playName();
  _startPrescribedExerciseTimer();
  return state;
}

void PrescriptionOverviewController::leave() {
  clock_->cancel();
  video_->forget();
  cuePlayer_.reset();
  awake_.reset();
  idle_ = true;
}

void PrescriptionOverviewController::leaveForeground() {
  if (!available_ || idle_) return;
  if (!state().isPreview()) {
    // Paused as by the pause button; back in front, the person resumes with Play when ready.
    if (!clock_->isPaused()) pausePlayPrescribedExercise();
  } else if (clock_->hasSequence() && !clock_->isPaused()) {
    clock_->pause();
    if (clock_->isPaused()) {
      withCountdown(kPreviewSeconds, [](TimerController& t) { t.pause(); });
      heldWhileAway_ = true;
    }
  }
  withCues([](auto& cues) { cues.silence(); });
}

void PrescriptionOverviewController::returnToForeground() {
  if (!std::exchange(heldWhileAway_, false) || !available_ || idle_) return;
  // Only the preview this held: an exercise paused meanwhile stays paused.
  if (!state().isPreview() || !clock_->isPaused()) return;
  clock_->resume();
  withCountdown(kPreviewSeconds, [](TimerController& t) { t.start(); });
}

void PrescriptionOverviewController::publish(PrescriptionOverviewState state) {
  report(state);
  setState(std::move(state));
}

void PrescriptionOverviewController::report(const PrescriptionOverviewState& state) const {
  if (!observer_) return;
  PlaybackEvent event = PlaybackEvent::state("prescription", state.variantName());
  event.exercise = state.prescribedExercise().name;
  observer_->onPlaybackEvent(event);
}

void PrescriptionOverviewController::showPrescribedExercisePreview() {
  if (!available_) return;
  publish(PrescriptionOverviewState::prescribedExercisePreview(kPreviewSeconds, currentPrescribedExercise_));
  _startPrescribedExercisePreviewDelay();
}

void PrescriptionOverviewController::_startPrescribedExercisePreviewDelay() {
  withCountdown(kPreviewSeconds, [](TimerController& t) { t.reset(); });
  clock_->start(kPreviewSeconds, [](int) {}, [this] {
    withCountdown(kPreviewSeconds, [](TimerController& t) { t.reset(); });
    showPrescribedExerciseInfo();
  });
}

void PrescriptionOverviewController::showPrescribedExerciseInfo() {
  if (!available_) return;
  publish(PrescriptionOverviewState::prescribedExerciseInfo(currentPrescribedExercise_));
  playName();
  _startPrescribedExerciseTimer();
}

void PrescriptionOverviewController::_startPrescribedExerciseTimer() {
  const int d = currentDuration();
  clock_->start(
      d + 1,
      [this, d](int value) {
        if (value == d / 2) withCues([](auto& cues) { cues.playHalfWaySound(); });
        if (value == 3) withCues([](auto& cues) { cues.playCountdownSound(); });
      },
      [this] {
        setNextPrescribedExercise();
        if (currentIndex_ + 1 == exerciseSequence_.size()) video_->pause(currentPrescribedExercise_.exerciseVideo);
      });
}

void PrescriptionOverviewController::setNextPrescribedExercise() {
  if (!available_) return;
  withCues([](auto& cues) { cues.stopAll(); });
  currentIndex_ = nextIndexWrapping(currentIndex_, exerciseSequence_.size());
  currentPrescribedExercise_ = exerciseSequence_[currentIndex_];
  showPrescribedExercisePreview();
}

void PrescriptionOverviewController::setPreviousPrescribedExercise() {
  if (!available_) return;
  withCues([](auto& cues) { cues.stopAll(); });
  if (currentIndex_ == 0) return;
  --currentIndex_;
  currentPrescribedExercise_ = exerciseSequence_[currentIndex_];
  showPrescribedExerciseInfo();
}

void PrescriptionOverviewController::restartPrescribedExercise() {
  if (!available_) return;
  _startPrescribedExerciseTimer();
  video_->reset(currentPrescribedExercise_.exerciseVideo);
  withCountdown(currentDuration(), [](TimerController& t) { t.reset(); });
}

void PrescriptionOverviewController::pausePlayPrescribedExercise() {
  if (!available_) return;
  withCues([](auto& cues) { cues.playPauseFormTips(); });
  if (clock_->isPaused()) {
    clock_->resume();
    withCountdown(currentDuration(), [](TimerController& t) { t.start(); });
    video_->play(currentPrescribedExercise_.exerciseVideo);
  } else {
    clock_->pause();
    withCountdown(currentDuration(), [](TimerController& t) { t.pause(); });
    video_->pause(currentPrescribedExercise_.exerciseVideo);
  }
}

void PrescriptionOverviewController::playPauseTimer() {
  if (!available_) return;
  withCues([](auto& cues) { cues.playPauseFormTips(); });
  if (clock_->isPaused()) {
    clock_->resume();
    withCountdown(currentDuration(), [](TimerController& t) { t.start(); });
  } else {
    clock_->pause();
    withCountdown(currentDuration(), [](TimerController& t) { t.pause(); });
  }
}

int PrescriptionOverviewController::currentDuration() const {
  return static_cast<int>(std::max<std::int64_t>(0, currentPrescribedExercise_.recommendedDuration));
}

void PrescriptionOverviewController::playName() {
  withCues([this](auto& cues) {
    cues.playExerciseName(currentPrescribedExercise_.exerciseAudioName, currentPrescribedExercise_.exerciseAudioCue);
  });
}

// Cues are asked of the player only while a page keeps it; a player that failed is skipped, so a
// missing sound never stops the walkthrough.
template <typename Op>
void PrescriptionOverviewController::withCues(Op op) {
  if (!cuePlayer_.active()) return;
  try {
    op(ref().container().notifier(prescriptionAudioPlayerController));
  } catch (...) {
  }
}

template <typename Op>
void PrescriptionOverviewController::withCountdown(int seconds, Op op) {
  op(ref().container().notifier(timerController(seconds)));
}

}  // namespace zolt
