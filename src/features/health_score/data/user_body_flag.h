#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/json_decoding.h"

namespace zolt {

struct UserBodyFlagChanges;

// The traffic light of a flag; a status text the module does not know is `unknown`.
enum class BodyFlagStatus { red, yellow, green, unknown };

// A body segment flagged by the backend: "RED", "YELLOW" or "GREEN".
struct UserBodyFlag {
  std::int64_t bodySegmentId = 0;
  std::string status;
  std::string label;

  bool operator==(const UserBodyFlag&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  UserBodyFlag copyWith(const UserBodyFlagChanges& changes) const;

  static UserBodyFlag fromJson(const JsonReader& json);
  OrderedJson toJson() const;

  // The status as a traffic light, by exact (case-sensitive) comparison of the text.
  BodyFlagStatus statusKind() const;
};

struct UserBodyFlagChanges {
  std::optional<std::int64_t> bodySegmentId;
  std::optional<std::string> status;
  std::optional<std::string> label;
};

}  // namespace zolt
