/*
 * Gives one selectable value of an assessment its value semantics and JSON form.
 * Assessment::toJson() calls toJson() here for each of its available values. The fields are listed
 * by hand in each method, so a new one has to be added to all of them, blank() included.
 */
#include "features/assessments/data/available_assessment_value.h"

#include "runtime/record.h"

namespace zolt {

AvailableAssessmentValue AvailableAssessmentValue::blank() {
  // The clock is read once, so both timestamps of a blank value are identical.
  const DateTime now = DateTime::nowLocal();
  return AvailableAssessmentValue{0, "", 0, "", std::string(), now, now};
}

// Takes in both timestamps, so two values alike in everything but updatedAt normally hash
// differently.
std::size_t AvailableAssessmentValue::hash() const {
  return hashFields(id, description, assessmentId, value, assessmentValueImage, createdAt, updatedAt);
}

std::string AvailableAssessmentValue::toString() const {
  return recordText("AvailableAssessmentValue", "id", id, "description", description, "assessmentId", assessmentId,
                    "value", value, "assessmentValueImage", assessmentValueImage, "createdAt", createdAt, "updatedAt",
                    updatedAt);
}

// Unset changes keep the current values. The image is optional in the value too, so an empty
// change keeps the present image and cannot remove it.
AvailableAssessmentValue AvailableAssessmentValue::copyWith(const AvailableAssessmentValueChanges& c) const {
  return AvailableAssessmentValue{c.id.value_or(id),
                                  c.description.value_or(description),
                                  c.assessmentId.value_or(assessmentId),
                                  c.value.value_or(value),
                                  c.assessmentValueImage ? c.assessmentValueImage : assessmentValueImage,
                                  c.createdAt.value_or(createdAt),
                                  c.updatedAt.value_or(updatedAt)};
}

// Only the image may be missing, and it then stays an empty optional. The arguments are
// positional: description and value are both text, so swapping them would still compile.
AvailableAssessmentValue AvailableAssessmentValue::fromJson(const JsonReader& json) {
  return AvailableAssessmentValue{json.required<std::int64_t>("id"),
                                  json.required<std::string>("description"),
                                  json.required<std::int64_t>("assessment_id"),
                                  json.required<std::string>("value"),
                                  json.optional<std::string>("assessment_value_image"),
                                  json.required<DateTime>("created_at"),
                                  json.required<DateTime>("updated_at")};
}

// Uses the keys fromJson() reads, so its output can be read back.
OrderedJson AvailableAssessmentValue::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["description"] = description;
  json["assessment_id"] = assessmentId;
  json["value"] = value;
  // No image is written as null, with the key kept.
  json["assessment_value_image"] = assessmentValueImage ? OrderedJson(*assessmentValueImage) : OrderedJson();
  json["created_at"] = createdAt.toIso8601();
  json["updated_at"] = updatedAt.toIso8601();
  return json;
}

}  // namespace zolt
