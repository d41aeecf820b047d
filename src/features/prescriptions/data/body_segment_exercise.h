#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/prescriptions/data/prescribed_exercise.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct BodySegmentExerciseChanges;

// The exercises prescribed for one body segment. The field and its key are spelled "execises"
// on purpose: that is how the backend names them.
struct BodySegmentExercise {
  std::int64_t bodySegmentId = 0;
  std::string status;  // carried, shown nowhere
  std::string label;   // the segment's name on the list page
  std::vector<PrescribedExercise> prescribedExecises;

  bool operator==(const BodySegmentExercise&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  BodySegmentExercise copyWith(const BodySegmentExerciseChanges& changes) const;

  static BodySegmentExercise fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

struct BodySegmentExerciseChanges {
  std::optional<std::int64_t> bodySegmentId;
  std::optional<std::string> status;
  std::optional<std::string> label;
  std::optional<std::vector<PrescribedExercise>> prescribedExecises;
};

}  // namespace zolt
