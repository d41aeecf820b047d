#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/json_decoding.h"
#include "theme/color.h"

namespace zolt {

struct UserBodyFlagChanges;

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

  // The colour of the status; anything but the three known statuses is black.
  Color getLabelColor() const;
};

struct UserBodyFlagChanges {
  std::optional<std::int64_t> bodySegmentId;
  std::optional<std::string> status;
  std::optional<std::string> label;
};

}  // namespace zolt
