/*
 * Gives the form tip its hash, text, changed copy and JSON forms; all of them list the same five
 * fields, so a new field has to be added to each.
 */
#include "features/shared/data/exercise_cue.h"

#include "runtime/record.h"

namespace zolt {

std::size_t ExerciseCue::hash() const { return hashFields(id, exerciseId, label, createdAt, updatedAt); }

std::string ExerciseCue::toString() const {
  return recordText("ExerciseCue", "id", id, "exerciseId", exerciseId, "label", label, "createdAt", createdAt,
                    "updatedAt", updatedAt);
}

ExerciseCue ExerciseCue::copyWith(const ExerciseCueChanges& c) const {
  // An empty change keeps the present value, while an empty label text is a value and replaces it.
  return ExerciseCue{c.id.value_or(id), c.exerciseId.value_or(exerciseId), c.label.value_or(label),
                     c.createdAt.value_or(createdAt), c.updatedAt.value_or(updatedAt)};
}

ExerciseCue ExerciseCue::fromJson(const JsonReader& json) {
  // The braces fill fields by position. The two ids share a type, as do the two dates, so swapping
  // either pair would still compile.
  return ExerciseCue{json.required<std::int64_t>("id"), json.required<std::int64_t>("exercise_id"),
                     json.required<std::string>("label"), json.required<DateTime>("created_at"),
                     json.required<DateTime>("updated_at")};
}

OrderedJson ExerciseCue::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["exercise_id"] = exerciseId;
  json["label"] = label;
  json["created_at"] = createdAt.toIso8601();
  json["updated_at"] = updatedAt.toIso8601();
  return json;
}

}  // namespace zolt
