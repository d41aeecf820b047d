/*
 * Describes the content of a generated workout as a plain value with its ordered blocks. It is
 * read from JSON, compared, and changed only by making copies through copyWith.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/workout/data/workout_block.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct WorkoutTemplateBodyChanges;

// The content of a generated workout. workoutDuration is kept in the backend's unit, unconverted.
struct WorkoutTemplateBody {
  std::string workoutName;
  // Held by value, so copying a body copies its blocks too.
  std::vector<WorkoutBlock> workoutBlocks;
  std::int64_t workoutDuration = 0;
  std::string workoutModality;
  std::string workoutDescription;
  std::string workoutAreaOfBody;
  std::vector<std::string> requiredEquipmentLabels;

  bool operator==(const WorkoutTemplateBody&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  WorkoutTemplateBody copyWith(const WorkoutTemplateBodyChanges& changes) const;

  static WorkoutTemplateBody fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

// Argument of copyWith: a set field replaces the old value and an unset one keeps it. A
// workoutDuration set to 0 therefore gives 0, while an unset one keeps the present duration.
struct WorkoutTemplateBodyChanges {
  std::optional<std::string> workoutName;
  std::optional<std::vector<WorkoutBlock>> workoutBlocks;
  std::optional<std::int64_t> workoutDuration;
  std::optional<std::string> workoutModality;
  std::optional<std::string> workoutDescription;
  std::optional<std::string> workoutAreaOfBody;
  std::optional<std::vector<std::string>> requiredEquipmentLabels;
};

}  // namespace zolt
