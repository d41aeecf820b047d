#pragma once

#include <utility>

#include "features/workout/data/workout.h"

// A workout of one block holding one exercise: what the session benches play.
inline zolt::Workout oneExerciseWorkout(zolt::WorkoutExercise exercise) {
  zolt::WorkoutBlock block;
  block.blockName = "Bench";
  block.numberOfRepetitions = 1;
  block.workoutExercises = {std::move(exercise)};
  zolt::Workout workout;
  workout.workoutTemplateBody.workoutName = "Bench";
  workout.workoutTemplateBody.workoutBlocks = {block};
  return workout;
}
