#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/shared/data/exercise_cue.h"
#include "features/workout/data/equipment.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct ExerciseDataChanges;

// The description of a workout exercise. Every key is optional: absent or null gives 0, false,
// an empty text or an empty list.
struct ExerciseData {
  std::int64_t id = 0;
  std::string name;
  bool isBilateral = false;
  std::vector<std::string> tags;
  std::int64_t recommendedDuration = 0;
  std::string exerciseVideoUrl;
  std::string exerciseImageUrl;
  std::vector<Equipment> exerciseEquipment;
  std::vector<ExerciseCue> exerciseCues;
  std::string exerciseAudioCueUrl;
  std::string exerciseAudioNameUrl;

  bool operator==(const ExerciseData&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  ExerciseData copyWith(const ExerciseDataChanges& changes) const;

  static ExerciseData fromJson(const JsonReader& json);
  OrderedJson toJson() const;

  // The labels of exerciseCues, in order (the form tips
  // that the session screen shows).
  std::vector<std::string> getExerciseCues() const;
};

struct ExerciseDataChanges {
  std::optional<std::int64_t> id;
  std::optional<std::string> name;
  std::optional<bool> isBilateral;
  std::optional<std::vector<std::string>> tags;
  std::optional<std::int64_t> recommendedDuration;
  std::optional<std::string> exerciseVideoUrl;
  std::optional<std::string> exerciseImageUrl;
  std::optional<std::vector<Equipment>> exerciseEquipment;
  std::optional<std::vector<ExerciseCue>> exerciseCues;
  std::optional<std::string> exerciseAudioCueUrl;
  std::optional<std::string> exerciseAudioNameUrl;
};

}  // namespace zolt
