#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common_widgets/playback/exercise_video.h"
#include "common_widgets/playback/playback_clock.h"
#include "common_widgets/playback/playback_observer.h"
#include "features/workout/data/workout.h"
#include "features/workout/domain/buildr_session_loading_controller.h"
#include "features/workout/domain/workout_session_state.h"
#include "runtime/cells.h"

namespace zolt {

class AudioPlayerController;

// The workout a session plays: the one the session overview loaded (none while it has none).
// Read once when a session starts.
inline const ComputedCell<std::optional<Workout>> sessionWorkout{
    [](Ref& ref) -> std::optional<Workout> { return ref.read(buildrSessionLoadingController).value(); }};

// Plays one workout as a guided session: the blocks flattened by their repetitions into one
// sequence, a phase announcement when a block begins, a five-second preview before each exercise,
// the exercise for its duration, then completion. It keeps one running tick sequence, drives the
// countdown cells, the cues and the exercise's video, and counts a completed workout once.
// Disposed with the session page: the clock stops and the cue player goes. While it lives the
// screen stays on, and the app leaving the foreground pauses the exercise as the pause button
// does (a phase or preview holds until the app is back); nothing sounds while away.
class WorkoutSessionController : public Notifier<WorkoutSessionState> {
 public:
  WorkoutSessionState build() override;

  void showPhase();
  void showComingUp();
  void showExercise();
  void setNextExercise();
  void setPreviousExercise();
  void restartExercise();
  void pausePlayExercise();
  void playPauseTimer();
  void showSuccess();

  int totalExercises() const { return totalExercises_; }
  // Whether the exercise clock stands paused (the screens' dialogs read it).
  bool isPaused() const { return clock_ && clock_->isPaused(); }

 private:
  void setWorkoutExcercices();
  void _starPhaseDelay();
  void _startPreviewDelay();
  void _startExercisetimer();

  const WorkoutExercise& currentExercise() const { return exerciseSequence_[currentExerciseIndex_]; }
  int currentDuration() const;
  const std::string& currentVideo() const { return currentExercise().exerciseData.exerciseVideoUrl; }
  // The engine moved to the exercise at `index`: position, block by name, numbers.
  void moveTo(int index);
  void resetTimer(int duration);
  AudioPlayerController& audio();
  void report(const WorkoutSessionState& state) const;
  // The app left the foreground or came back (nothing happens between two states away).
  void leaveForeground();
  void returnToForeground();

  Container* container_ = nullptr;
  std::shared_ptr<PlaybackObserver> observer_;
  std::unique_ptr<PlaybackClock> clock_;
  std::unique_ptr<ExerciseVideo> video_;

  Workout workout_;
  std::vector<WorkoutExercise> exerciseSequence_;
  int totalExercises_ = 0;
  int currentExerciseIndex_ = 0;
  int currentNumberExercise_ = 0;
  int movesToGo_ = 0;
  std::optional<WorkoutBlock> currentWorkoutBloc_;
  int currentBlock_ = 1;
  int totalBlocks_ = 0;
  // The video that pausePlayExercise paused: a move to another exercise lets it play again.
  bool videoPausedByEngine_ = false;
  // A phase or preview delay held while the app was away: it goes on when the app is back.
  bool heldWhileAway_ = false;
};

inline const NotifierCell<WorkoutSessionController> workoutSessionController{Lifetime::autoDispose};

}  // namespace zolt
