#pragma once

#include <optional>
#include <string>

#include "runtime/json_decoding.h"

namespace zolt {

struct UsageDataChanges {
  std::optional<int> assessmentsStarted;
  std::optional<int> assessmentsSubmitted;
  std::optional<int> exercisesViewed;
  std::optional<int> workoutsStarted;
  std::optional<int> workoutsCompleted;
};

// The usage counters reported to the host when the user leaves.
struct UsageData {
  int assessmentsStarted = 0;
  int assessmentsSubmitted = 0;
  int exercisesViewed = 0;
  int workoutsStarted = 0;
  int workoutsCompleted = 0;

  bool operator==(const UsageData&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  UsageData copyWith(const UsageDataChanges& changes) const;

  OrderedJson toMap() const;
  // Compact JSON, keys in report order: the argument of "receiveResult".
  std::string toJson() const { return toMap().dump(); }
};

}  // namespace zolt
