#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "features/workout/data/exercise_data.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct WorkoutExerciseChanges;

// One exercise slot of a workout block.
struct WorkoutExercise {
  std::int64_t reps = 0;
  std::int64_t rest = 0;  // the rest before the exercise
  std::int64_t sets = 0;
  std::int64_t duration = 0;  // seconds
  bool isAmrap = false;
  bool isTimed = false;
  std::int64_t exerciseId = 0;  // read through JsonStringToInt, written as decimal text
  std::string exerciseType;
  ExerciseData exerciseData;
  std::optional<std::string> blockName;  // none unless given; the session sets it to its block's name

  bool operator==(const WorkoutExercise&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  // An absent change keeps the value; blockName can be set but not cleared.
  WorkoutExercise copyWith(const WorkoutExerciseChanges& changes) const;

  static WorkoutExercise fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

struct WorkoutExerciseChanges {
  std::optional<std::int64_t> reps;
  std::optional<std::int64_t> rest;
  std::optional<std::int64_t> sets;
  std::optional<std::int64_t> duration;
  std::optional<bool> isAmrap;
  std::optional<bool> isTimed;
  std::optional<std::int64_t> exerciseId;
  std::optional<std::string> exerciseType;
  std::optional<ExerciseData> exerciseData;
  std::optional<std::string> blockName;
};

}  // namespace zolt
