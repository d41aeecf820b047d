/*
 * Flattens the loaded workout into one list of exercises, hands the engine a matching list of
 * timed items, and turns the engine's position back into screens and trace events. build() has to
 * run first, since it fills workout_ and exerciseSequence_, which project() then reads with the
 * engine's index. That index fits both lists because one item is made per exercise, in the same
 * order. trace() works from the projected state alone.
 */
#include "features/workout/domain/workout_session_controller.h"

#include <algorithm>

#include "runtime/exception.h"

namespace zolt {

WorkoutSessionState WorkoutSessionController::build() {
  const std::optional<Workout> loaded = ref().read(sessionWorkout);
  if (!loaded) throw Exception("No workout is loaded for the session");
  // Set before setWorkoutExcercices(), which reads the blocks from workout_.
  workout_ = *loaded;
  setWorkoutExcercices();

  std::vector<GuidedItem> items;
  for (const auto& exercise : exerciseSequence_) {
    const ExerciseData& data = exercise.exerciseData;
    // A negative duration is raised to 0, so -5 goes to the engine as 0, and a missing block name
    // becomes an empty string. Skipping an item here would shift the engine's index against
    // exerciseSequence_.
    items.push_back(GuidedItem{static_cast<int>(std::max<std::int64_t>(0, exercise.duration)), data.exerciseVideoUrl,
                               data.exerciseAudioNameUrl, data.exerciseAudioCueUrl, exercise.blockName.value_or(std::string())});
  }
  std::vector<std::string> blocks;
  // One name per block, whatever its repetitions: a block of 2 exercises played 3 times adds 6
  // items but a single name.
  for (const auto& block : workout_.workoutTemplateBody.workoutBlocks) blocks.push_back(block.blockName);
  return startSession(std::move(items), std::move(blocks), 0);
}

void WorkoutSessionController::setWorkoutExcercices() {
  // Cleared first, so that a second build() does not append to the earlier sequence.
  exerciseSequence_.clear();
  for (const auto& block : workout_.workoutTemplateBody.workoutBlocks) {
    // The repetitions wrap the whole block: exercises A and B with 2 repetitions give A, B, A, B,
    // not A, A, B, B. With 0 or fewer repetitions the block adds no exercise, though its name
    // still goes to the engine.
    for (std::int64_t repetition = 0; repetition < block.numberOfRepetitions; ++repetition) {
      for (const auto& exercise : block.workoutExercises) {
        exerciseSequence_.push_back(exercise.copyWith({.blockName = block.blockName}));
      }
    }
  }
}

WorkoutSessionState WorkoutSessionController::project(const GuidedSession& session) const {
  const auto& blocks = workout_.workoutTemplateBody.workoutBlocks;
  std::optional<WorkoutBlock> block;
  // Block numbers count from 1, so number 2 reads blocks[1]. A number outside the range leaves the
  // block empty; the phase screen then carries none and the exercise screen an empty name.
  if (session.block >= 1 && session.block <= static_cast<int>(blocks.size()))
    block = blocks[static_cast<std::size_t>(session.block - 1)];
  const int total = totalExercises();
  switch (session.screen) {
    case GuidedScreen::phase:
      return WorkoutSessionState::showPhase(kGuidedDelaySeconds, session.block, static_cast<int>(blocks.size()),
                                            block);
    case GuidedScreen::preview:
      // The index counts from 0 and the shown position from 1: index 0 in a sequence of 12 is
      // exercise 1 of 12.
      return WorkoutSessionState::comingUp(kGuidedDelaySeconds, exerciseSequence_[std::size_t(session.index)],
                                           workout_, session.index + 1, total);
    case GuidedScreen::exercise:
      return WorkoutSessionState::showExercise(exerciseSequence_[std::size_t(session.index)], workout_,
                                               session.movesToGo(), session.index + 1, total,
                                               block ? block->blockName : std::string());
    case GuidedScreen::complete:
      // Completion reads neither the index nor the block, and the return after the switch also
      // gives every path a result.
      break;
  }
  return WorkoutSessionState::sessionComplete(kGuidedDelaySeconds, workout_, total);
}

// Each as() gives null unless that screen is present, so at most one branch adds details.
// Completion matches none and is traced by its name alone.
PlaybackEvent WorkoutSessionController::trace(const WorkoutSessionState& state) const {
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
  return event;
}

}  // namespace zolt
