/*
 * Holds one submitted answer as a plain record compared field by field, with a JSON form and a
 * companion struct of changes for altered copies. The assessments list matches these records to
 * its catalogue by assessmentId.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/date_time.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct UserAssessmentValueChanges;

// A value that a user has submitted for an assessment.
struct UserAssessmentValue {
  std::int64_t id = 0;
  std::string userId;           // the host's user identifier
  std::int64_t zoltUserId = 0;  // the backend's own user number
  std::int64_t partnerId = 0;
  std::int64_t assessmentId = 0;
  std::optional<std::string> value;
  DateTime createdAt;
  DateTime updatedAt;

  bool operator==(const UserAssessmentValue&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  UserAssessmentValue copyWith(const UserAssessmentValueChanges& changes) const;

  static UserAssessmentValue fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

// Input of copyWith: an empty field keeps the record's own. As value is optional in the record
// too, empty here cannot mean clearing it.
struct UserAssessmentValueChanges {
  std::optional<std::int64_t> id;
  std::optional<std::string> userId;
  std::optional<std::int64_t> zoltUserId;
  std::optional<std::int64_t> partnerId;
  std::optional<std::int64_t> assessmentId;
  std::optional<std::string> value;
  std::optional<DateTime> createdAt;
  std::optional<DateTime> updatedAt;
};

}  // namespace zolt
