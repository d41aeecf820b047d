#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/date_time.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct AvailableAssessmentValueChanges;

// One allowed answer of an assessment: the text shown and the value submitted for it.
struct AvailableAssessmentValue {
  std::int64_t id = 0;
  std::string description;
  std::int64_t assessmentId = 0;
  std::string value;
  std::optional<std::string> assessmentValueImage;
  DateTime createdAt;
  DateTime updatedAt;

  // A value that belongs to no assessment: the sliders set only its value, so that a value
  // computed on screen travels through the same field as a chosen one.
  static AvailableAssessmentValue blank();

  bool operator==(const AvailableAssessmentValue&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  AvailableAssessmentValue copyWith(const AvailableAssessmentValueChanges& changes) const;

  static AvailableAssessmentValue fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

struct AvailableAssessmentValueChanges {
  std::optional<std::int64_t> id;
  std::optional<std::string> description;
  std::optional<std::int64_t> assessmentId;
  std::optional<std::string> value;
  std::optional<std::string> assessmentValueImage;
  std::optional<DateTime> createdAt;
  std::optional<DateTime> updatedAt;
};

}  // namespace zolt
