#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/workout/data/workout_category.h"
#include "features/workout/data/workout_template.h"

namespace zolt {

struct WorkoutPregeneratedStateChanges;

// What the pre-made workouts page shows: the recommended templates, the host's categories that
// matched some template, and every template when the host gave no categories.
struct WorkoutPregeneratedState {
  std::vector<WorkoutTemplate> recommendedWorkouts;
  std::vector<WorkoutCategory> categoriesWithWorkouts;
  std::vector<WorkoutTemplate> workouts;

  bool operator==(const WorkoutPregeneratedState&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  WorkoutPregeneratedState copyWith(const WorkoutPregeneratedStateChanges& changes) const;
};

struct WorkoutPregeneratedStateChanges {
  std::optional<std::vector<WorkoutTemplate>> recommendedWorkouts;
  std::optional<std::vector<WorkoutCategory>> categoriesWithWorkouts;
  std::optional<std::vector<WorkoutTemplate>> workouts;
};

}  // namespace zolt
