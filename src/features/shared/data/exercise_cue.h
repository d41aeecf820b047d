#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/date_time.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct ExerciseCueChanges;

// A form tip of an exercise; the workout records reuse it.
struct ExerciseCue {
  std::int64_t id = 0;
  std::int64_t exerciseId = 0;
  std::string label;
  DateTime createdAt;
  DateTime updatedAt;

  bool operator==(const ExerciseCue&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  ExerciseCue copyWith(const ExerciseCueChanges& changes) const;

  // Every key is required; the dates are ISO 8601 texts.
  static ExerciseCue fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

struct ExerciseCueChanges {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> exerciseId;
  std::optional<std::string> label;
  std::optional<DateTime> createdAt;
  std::optional<DateTime> updatedAt;
};

}  // namespace zolt
