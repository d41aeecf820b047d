/*
 * Converts a workout between JSON and its typed form, and gives it a hash, a text and changed
 * copies. The template body is handled by its own type in both directions; the other fields are
 * integers and dates.
 */
#include "features/workout/data/workout.h"

#include "runtime/record.h"

namespace zolt {

std::size_t Workout::hash() const { return hashFields(id, workoutTemplateBody, partnerId, createdAt, updatedAt); }

std::string Workout::toString() const {
  return recordText("Workout", "id", id, "workoutTemplateBody", workoutTemplateBody, "partnerId", partnerId,
                    "createdAt", createdAt, "updatedAt", updatedAt);
}

Workout Workout::copyWith(const WorkoutChanges& c) const {
  // The body is replaced as a whole, so to alter one part of it, pass an already changed copy of
  // the body.
  return Workout{c.id.value_or(id), c.workoutTemplateBody.value_or(workoutTemplateBody),
                 c.partnerId.value_or(partnerId), c.createdAt.value_or(createdAt), c.updatedAt.value_or(updatedAt)};
}

Workout Workout::fromJson(const JsonReader& json) {
  return Workout{json.required<std::int64_t>("id"), json.required<WorkoutTemplateBody>("workout_template_body"),
                 json.required<std::int64_t>("partner_id"), json.required<DateTime>("created_at"),
                 json.required<DateTime>("updated_at")};
}

OrderedJson Workout::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["workout_template_body"] = workoutTemplateBody.toJson();
  json["partner_id"] = partnerId;
  // Dates go out as ISO 8601 text and are read back through DateTime.
  json["created_at"] = createdAt.toIso8601();
  json["updated_at"] = updatedAt.toIso8601();
  return json;
}

}  // namespace zolt
