#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/assessments/data/available_assessment_value.h"
#include "runtime/date_time.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct AssessmentChanges;

// A movement test from the backend's catalogue. One with sub-assessments is a primary
// assessment: its sub-assessments are taken one after the other, each scored under its own id.
struct Assessment {
  std::int64_t id = 0;
  std::int64_t partnerId = 0;
  std::string label;
  std::string assessmentThumbnail;
  std::string assessmentVideo;
  std::string assessmentType;  // selects the value input
  std::vector<std::string> cues;
  std::string description;
  DateTime createdAt;
  DateTime updatedAt;
  std::vector<AvailableAssessmentValue> availableAssessmentValues;
  bool isBilateral = false;  // scored once per body side, left then right
  bool hasUserData = false;
  std::string assessmentQuestion;
  std::string answeringDirections;
  std::int64_t subAssessmentOrder = 0;
  std::optional<std::int64_t> primaryAssessmentId;
  std::vector<Assessment> subAssessments;

  bool operator==(const Assessment&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  Assessment copyWith(const AssessmentChanges& changes) const;

  static Assessment fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

struct AssessmentChanges {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> partnerId;
  std::optional<std::string> label;
  std::optional<std::string> assessmentThumbnail;
  std::optional<std::string> assessmentVideo;
  std::optional<std::string> assessmentType;
  std::optional<std::vector<std::string>> cues;
  std::optional<std::string> description;
  std::optional<DateTime> createdAt;
  std::optional<DateTime> updatedAt;
  std::optional<std::vector<AvailableAssessmentValue>> availableAssessmentValues;
  std::optional<bool> isBilateral;
  std::optional<bool> hasUserData;
  std::optional<std::string> assessmentQuestion;
  std::optional<std::string> answeringDirections;
  std::optional<std::int64_t> subAssessmentOrder;
  std::optional<std::int64_t> primaryAssessmentId;
  std::optional<std::vector<Assessment>> subAssessments;
};

}  // namespace zolt
