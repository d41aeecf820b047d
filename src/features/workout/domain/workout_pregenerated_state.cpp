/*
 * Derives a hash, a text and an altered copy from the three lists of the state, without changing
 * the object itself.
 */
#include "features/workout/domain/workout_pregenerated_state.h"

#include "runtime/record.h"

namespace zolt {

// Covers the same three fields as the defaulted equality; a field added to the struct has to be
// added here, in toString() and in copyWith() by hand.
std::size_t WorkoutPregeneratedState::hash() const {
  return hashFields(recommendedWorkouts, categoriesWithWorkouts, workouts);
}

std::string WorkoutPregeneratedState::toString() const {
  return recordText("WorkoutPregeneratedState", "recommendedWorkouts", recommendedWorkouts, "categoriesWithWorkouts",
                    categoriesWithWorkouts, "workouts", workouts);
}

// A list absent from the changes keeps its current value, while a present but empty one replaces
// it, so a list can be emptied this way.
WorkoutPregeneratedState WorkoutPregeneratedState::copyWith(const WorkoutPregeneratedStateChanges& c) const {
  return WorkoutPregeneratedState{c.recommendedWorkouts.value_or(recommendedWorkouts),
                                  c.categoriesWithWorkouts.value_or(categoriesWithWorkouts),
                                  c.workouts.value_or(workouts)};
}

}  // namespace zolt
