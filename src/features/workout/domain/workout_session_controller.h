#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common_widgets/playback/guided_engine.h"
#include "features/workout/data/workout.h"
#include "features/workout/domain/buildr_session_loading_controller.h"
#include "features/workout/domain/workout_session_state.h"
#include "runtime/cells.h"

namespace zolt {

// The workout a session plays: the one the session overview loaded (none while it has none).
// Read once when a session starts.
inline const ComputedCell<std::optional<Workout>> sessionWorkout{
    [](Ref& ref) -> std::optional<Workout> { return ref.read(buildrSessionLoadingController).value(); }};

// Plays one workout as a guided session: the blocks flattened by their repetitions into one
// sequence, a phase announcement when a block begins, a five-second preview before each exercise,
// the exercise for its duration, then completion, counted once. Disposed with the session page:
// the clock stops and the cue player goes. While it lives the screen stays on, and the app
// leaving the foreground pauses the exercise as the pause button does (a phase or preview holds
// until the app is back); nothing sounds while away.
class WorkoutSessionController : public GuidedEngine<WorkoutSessionState> {
 public:
  WorkoutSessionController() : GuidedEngine(workoutRules()) {}

  WorkoutSessionState build() override;

  void showPhase() { dispatch(guided::ShowPhase{}); }
  void showComingUp() { dispatch(guided::ShowPreview{}); }
  void showExercise() { dispatch(guided::ShowExercise{}); }
  void setNextExercise() { dispatch(guided::Next{}); }
  void setPreviousExercise() { dispatch(guided::Previous{}); }
  void restartExercise() { dispatch(guided::Restart{}); }
  void pausePlayExercise() { dispatch(guided::PausePlay{}); }
  void playPauseTimer() { dispatch(guided::PlayPauseTimer{}); }
  void showSuccess() { dispatch(guided::ShowSuccess{}); }

  int totalExercises() const { return static_cast<int>(exerciseSequence_.size()); }

 protected:
  WorkoutSessionState project(const GuidedSession& session) const override;
  PlaybackEvent trace(const WorkoutSessionState& state) const override;

 private:
  // Each block's exercises, repeated as the block says, each copy carrying its block's name.
  void setWorkoutExcercices();

  Workout workout_;
  std::vector<WorkoutExercise> exerciseSequence_;
};

inline const NotifierCell<WorkoutSessionController> workoutSessionController{Lifetime::autoDispose};

}  // namespace zolt
