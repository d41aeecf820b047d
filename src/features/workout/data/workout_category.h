#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/workout/data/workout_template.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct WorkoutCategoryChanges;

// A named group of pre-made workouts, selected by tags. Categories arrive from the host's
// configuration; the pre-made workouts page fills workoutTemplates from the catalogue.
struct WorkoutCategory {
  std::string name;
  std::vector<std::string> tags;
  std::vector<WorkoutTemplate> workoutTemplates;

  bool operator==(const WorkoutCategory&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  WorkoutCategory copyWith(const WorkoutCategoryChanges& changes) const;

  static WorkoutCategory fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

struct WorkoutCategoryChanges {
  std::optional<std::string> name;
  std::optional<std::vector<std::string>> tags;
  std::optional<std::vector<WorkoutTemplate>> workoutTemplates;
};

}  // namespace zolt
