#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/shared/data/exercise_cue.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct PrescribedExerciseChanges;

// An exercise prescribed for a body segment. An empty media text means there is no such media;
// bodySegmentId is 0 unless the JSON (or the walkthrough's copy) carries it.
struct PrescribedExercise {
  std::int64_t id = 0;
  std::string name;
  bool isBilateral = false;
  std::int64_t recommendedDuration = 0;  // seconds
  std::string exerciseVideo;
  std::string exerciseImage;
  std::string exerciseAudioCue;
  std::string exerciseAudioName;
  std::vector<std::string> reason;
  std::vector<ExerciseCue> exerciseCues;
  std::int64_t bodySegmentId = 0;

  bool operator==(const PrescribedExercise&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  PrescribedExercise copyWith(const PrescribedExerciseChanges& changes) const;

  static PrescribedExercise fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

struct PrescribedExerciseChanges {
  std::optional<std::int64_t> id;
  std::optional<std::string> name;
  std::optional<bool> isBilateral;
  std::optional<std::int64_t> recommendedDuration;
  std::optional<std::string> exerciseVideo;
  std::optional<std::string> exerciseImage;
  std::optional<std::string> exerciseAudioCue;
  std::optional<std::string> exerciseAudioName;
  std::optional<std::vector<std::string>> reason;
  std::optional<std::vector<ExerciseCue>> exerciseCues;
  std::optional<std::int64_t> bodySegmentId;
};

}  // namespace zolt
