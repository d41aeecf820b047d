/*
 * Converts a body segment and its exercises to and from JSON, and gives it a hash, a text form and
 * changed copies. The exercises are nested objects, so writing a segment calls toJson on each of
 * them.
 */
#include "features/prescriptions/data/body_segment_exercise.h"

#include "runtime/record.h"

namespace zolt {

// Uses the same fields as the defaulted ==; a field added to the struct needs adding here and in
// the methods below too.
std::size_t BodySegmentExercise::hash() const { return hashFields(bodySegmentId, status, label, prescribedExecises); }

std::string BodySegmentExercise::toString() const {
  return recordText("BodySegmentExercise", "bodySegmentId", bodySegmentId, "status", status, "label", label,
                    "prescribedExecises", prescribedExecises);
}

// Setting an empty exercise list clears the exercises, whereas leaving it unset keeps them.
BodySegmentExercise BodySegmentExercise::copyWith(const BodySegmentExerciseChanges& c) const {
  return BodySegmentExercise{c.bodySegmentId.value_or(bodySegmentId), c.status.value_or(status),
                             c.label.value_or(label), c.prescribedExecises.value_or(prescribedExecises)};
}

BodySegmentExercise BodySegmentExercise::fromJson(const JsonReader& json) {
  // The id and the status must be present; a missing label becomes "" and a missing list becomes
  // empty.
  return BodySegmentExercise{json.required<std::int64_t>("body_segment_id"), json.required<std::string>("status"),
                             json.optional<std::string>("label", ""),
                             json.optionalList<PrescribedExercise>("prescribed_execises")};
}

OrderedJson BodySegmentExercise::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["body_segment_id"] = bodySegmentId;
  json["status"] = status;
  json["label"] = label;
  // Starting from an explicit array makes a segment without exercises write [] rather than null.
  OrderedJson exercises = OrderedJson::array();
  for (const PrescribedExercise& exercise : prescribedExecises) exercises.push_back(exercise.toJson());
  json["prescribed_execises"] = std::move(exercises);
  return json;
}

}  // namespace zolt
