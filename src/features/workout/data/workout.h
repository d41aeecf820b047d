/*
 * Declares the workout value, which wraps a template body with its identifiers and dates, and the
 * set of changes that copyWith applies to it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "features/workout/data/workout_template_body.h"
#include "runtime/date_time.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct WorkoutChanges;

// A workout generated for the user, ready to be played.
struct Workout {
  // Keep the member order: copyWith and fromJson fill the struct by position, and id and partnerId
  // share a type.
  std::int64_t id = 0;
  WorkoutTemplateBody workoutTemplateBody;
  std::int64_t partnerId = 0;
  DateTime createdAt;
  DateTime updatedAt;

  bool operator==(const Workout&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  Workout copyWith(const WorkoutChanges& changes) const;

  static Workout fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

// nullopt keeps the current value.
struct WorkoutChanges {
  std::optional<std::int64_t> id;
  std::optional<WorkoutTemplateBody> workoutTemplateBody;
  std::optional<std::int64_t> partnerId;
  std::optional<DateTime> createdAt;
  std::optional<DateTime> updatedAt;
};

}  // namespace zolt
