#include "features/workout/domain/workout_session_controller.h"

#include <utility>

#include "common_widgets/playback/playback_observer_cell.h"
#include "common_widgets/timer/timer_controller.h"
#include "features/workout/domain/audio_player_controller.h"
#include "persistence/usage_data_manager.h"
#include "runtime/exception.h"
#include "services/application_state.h"
#include "services/screen_awake.h"

namespace zolt {

namespace {
constexpr int kDelaySeconds = 5;
}  // namespace

WorkoutSessionState WorkoutSessionController::build() {
  const std::optional<Workout> loaded = ref().read(sessionWorkout);
  if (!loaded) throw Exception("No workout is loaded for the session");
  workout_ = *loaded;
  totalBlocks_ = static_cast<int>(workout_.workoutTemplateBody.workoutBlocks.size());
  container_ = &ref().container();
  observer_ = ref().read(playbackObserver);
  clock_ = std::make_unique<PlaybackClock>(ref().scheduler());
  video_ = std::make_unique<ExerciseVideo>(ref().container());
  // The cue player lives while the session does: this listener keeps it, and its going at the
  // engine's disposal lets the cue player go too (stopping and releasing every player).
  ref().listen(audioPlayerController, std::function<void(const LoadState<bool>*, const LoadState<bool>&)>(
                                          [](const LoadState<bool>*, const LoadState<bool>&) {}));
  ref().onDispose([this] {
    clock_->cancel();
    video_->forget();
  });
  listenSelf([this](const WorkoutSessionState*, const WorkoutSessionState& next) { report(next); });

  setWorkoutExcercices();
  audio().playInitialSound();
  ref().listen(screenAwake, std::function<void(const bool*, const bool&)>([](const bool*, const bool&) {}));
  ref().listen(applicationState,
               onForegroundChange([this] { leaveForeground(); }, [this] { returnToForeground(); }));
  return WorkoutSessionState::showPhase(kDelaySeconds, 1, totalBlocks_, currentWorkoutBloc_);
}

void WorkoutSessionController::setWorkoutExcercices() {
  exerciseSequence_.clear();
  for (const auto& block : workout_.workoutTemplateBody.workoutBlocks) {
    for (std::int64_t repetition = 0; repetition < block.numberOfRepetitions; ++repetition) {
      for (const auto& exercise : block.workoutExercises) {
        exerciseSequence_.push_back(exercise.copyWith({.blockName = block.blockName}));
      }
    }
  }
  // The session opens on the first block's phase even when that block adds nothing.
  if (totalBlocks_ > 0) currentWorkoutBloc_ = workout_.workoutTemplateBody.workoutBlocks.front();
  if (!exerciseSequence_.empty()) {
    totalExercises_ = static_cast<int>(exerciseSequence_.size());
    currentBlock_ = 1;
    currentExerciseIndex_ = 0;
    currentNumberExercise_ = 1;
    movesToGo_ = totalExercises_ - 1;
    // A workout with nothing to play stays on its first phase: there is no exercise to preview.
    _starPhaseDelay();
  }
}

void WorkoutSessionController::_starPhaseDelay() {
  clock_->start(
      kDelaySeconds, [](int) {},
      [this] {
        resetTimer(kDelaySeconds);
        showComingUp();
      });
}

void WorkoutSessionController::showPhase() {
  setState(WorkoutSessionState::showPhase(kDelaySeconds, currentBlock_, totalBlocks_, currentWorkoutBloc_));
  if (totalExercises_ > 0) _starPhaseDelay();
}

void WorkoutSessionController::showComingUp() {
  if (totalExercises_ == 0) return;
  setState(WorkoutSessionState::comingUp(kDelaySeconds, currentExercise(), workout_, currentNumberExercise_,
                                         totalExercises_));
  _startPreviewDelay();
}

void WorkoutSessionController::_startPreviewDelay() {
  resetTimer(kDelaySeconds);
  clock_->start(
      kDelaySeconds, [](int) {},
      [this] {
        resetTimer(kDelaySeconds);
        showExercise();
      });
}

void WorkoutSessionController::showExercise() {
  if (totalExercises_ == 0) return;
  setState(WorkoutSessionState::showExercise(currentExercise(), workout_, movesToGo_, currentNumberExercise_,
                                             totalExercises_,
                                             currentWorkoutBloc_ ? currentWorkoutBloc_->blockName : std::string()));
  _startExercisetimer();
  const ExerciseData& data = currentExercise().exerciseData;
  audio().playExerciseName(data.exerciseAudioNameUrl, data.exerciseAudioCueUrl);
}

void WorkoutSessionController::_startExercisetimer() {
  const int duration = currentDuration();
  clock_->start(
      duration,
      [this, duration](int left) {
        if (left == duration / 2) audio().playHalfWaySound();
        if (left == 3) audio().playCountdownSound();
      },
      [this] {
        if (currentExerciseIndex_ + 1 < totalExercises_) {
          setNextExercise();
        } else {
          showSuccess();
          clock_->cancel();
        }
        resetTimer(currentDuration());
      });
}

void WorkoutSessionController::setNextExercise() {
  audio().stopAll();
  if (currentExerciseIndex_ + 1 >= totalExercises_) return;
  const bool blockChanged = exerciseSequence_[currentExerciseIndex_ + 1].blockName != currentExercise().blockName;
  moveTo(currentExerciseIndex_ + 1);
  if (blockChanged) {
    showPhase();
  } else {
    showComingUp();
  }
}

void WorkoutSessionController::setPreviousExercise() {
  audio().stopAll();
  if (currentExerciseIndex_ == 0) return;
  resetTimer(currentDuration());
  moveTo(currentExerciseIndex_ - 1);
  showExercise();
}

void WorkoutSessionController::restartExercise() {
  if (totalExercises_ == 0) return;
  _startExercisetimer();
  video_->reset(currentVideo());
  videoPausedByEngine_ = false;
  resetTimer(currentDuration());
}

void WorkoutSessionController::pausePlayExercise() {
  if (totalExercises_ == 0) return;
  const int duration = currentDuration();
  if (!clock_->isPaused()) {
    clock_->pause();
    container_->notifier(timerController(duration)).pause();
    video_->pause(currentVideo());
    videoPausedByEngine_ = true;
  } else {
    clock_->resume();
    container_->notifier(timerController(duration)).start();
    video_->play(currentVideo());
    videoPausedByEngine_ = false;
  }
  audio().playPauseFormTips();
}

void WorkoutSessionController::playPauseTimer() {
  if (totalExercises_ == 0) return;
  const bool paused = clock_->isPaused();
  audio().playPauseFormTips();
  auto& timer = container_->notifier(timerController(currentDuration()));
  if (paused) {
    clock_->resume();
    timer.start();
  } else {
    clock_->pause();
    timer.pause();
  }
}

void WorkoutSessionController::showSuccess() {
  // Counted once, however often the last exercise is ended.
  if (state().as<WorkoutSessionState::SessionComplete>()) return;
  clock_->cancel();
  setState(WorkoutSessionState::sessionComplete(kDelaySeconds, workout_, totalExercises_));
  audio().playWorkoutCompleteSound();
  container_->notifier(usageDataManager).incrementWorkoutsCompleted();
}

void WorkoutSessionController::leaveForeground() {
  if (state().as<WorkoutSessionState::ShowExercise>()) {
    // Paused as by the pause button; back in front, the person resumes with Play when ready.
    if (!clock_->isPaused()) pausePlayExercise();
  } else if (clock_->hasSequence() && !clock_->isPaused()) {
    clock_->pause();
    if (clock_->isPaused()) {
      container_->notifier(timerController(kDelaySeconds)).pause();
      heldWhileAway_ = true;
    }
  }
  audio().silence();
}

void WorkoutSessionController::returnToForeground() {
  if (!std::exchange(heldWhileAway_, false)) return;
  // Only the phase or preview this held: an exercise paused meanwhile stays paused.
  if (state().as<WorkoutSessionState::ShowExercise>() || !clock_->isPaused()) return;
  clock_->resume();
  container_->notifier(timerController(kDelaySeconds)).start();
}

int WorkoutSessionController::currentDuration() const {
  if (totalExercises_ == 0) return 0;
  const std::int64_t duration = currentExercise().duration;
  return duration < 0 ? 0 : static_cast<int>(duration);
}

void WorkoutSessionController::moveTo(int index) {
  const std::string previousVideo = currentVideo();
  currentExerciseIndex_ = index;
  currentNumberExercise_ = index + 1;
  movesToGo_ = totalExercises_ - currentNumberExercise_;
  const auto& blocks = workout_.workoutTemplateBody.workoutBlocks;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (currentExercise().blockName == blocks[i].blockName) {
      currentWorkoutBloc_ = blocks[i];
      currentBlock_ = static_cast<int>(i) + 1;
      break;
    }
  }
  // A paused exercise does not leave the next one's video paused (the same clip may follow).
  video_->forget();
  if (videoPausedByEngine_) {
    videoPausedByEngine_ = false;
    if (currentVideo() == previousVideo) video_->play(currentVideo());
  }
}

void WorkoutSessionController::resetTimer(int duration) { container_->notifier(timerController(duration)).reset(); }

AudioPlayerController& WorkoutSessionController::audio() { return container_->notifier(audioPlayerController); }

void WorkoutSessionController::report(const WorkoutSessionState& state) const {
  if (!observer_) return;
  PlaybackEvent event = PlaybackEvent::state("workout", state.name());
  if (const auto* phase = state.as<WorkoutSessionState::ShowPhase>()) {
    event.block = phase->block ? phase->block->blockName : std::string();
    event.blockNumber = phase->currentBlock;
  } else if (const auto* coming = state.as<WorkoutSessionState::ComingUp>()) {
    event.exercise = coming->workoutExercise.exerciseData.name;
    event.move = coming->currentNumberExercise;
    event.of = coming->totalExercises;
  } else if (const auto* exercise = state.as<WorkoutSessionState::ShowExercise>()) {
    event.exercise = exercise->workoutExercise.exerciseData.name;
    event.move = exercise->currentNumberExercise;
    event.of = exercise->totalExercises;
  }
  observer_->onPlaybackEvent(event);
}

}  // namespace zolt
