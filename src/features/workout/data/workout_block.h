#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/workout/data/workout_exercise.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct WorkoutBlockChanges;

// A group of exercises played numberOfRepetitions times in a row. workoutExercises is read from
// and written to the key "exercises".
struct WorkoutBlock {
  std::vector<WorkoutExercise> workoutExercises;
  std::string blockName;
  std::int64_t numberOfRepetitions = 0;
  std::string blockDescription;

  bool operator==(const WorkoutBlock&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  WorkoutBlock copyWith(const WorkoutBlockChanges& changes) const;

  static WorkoutBlock fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

struct WorkoutBlockChanges {
  std::optional<std::vector<WorkoutExercise>> workoutExercises;
  std::optional<std::string> blockName;
  std::optional<std::int64_t> numberOfRepetitions;
  std::optional<std::string> blockDescription;
};

}  // namespace zolt
