/*
 * Gives an assessment its value semantics and its JSON form. fromJson() and toJson() use the same
 * snake_case keys, and both handle sub-assessments as nested assessments, so a whole tree is read
 * or written in one call. hash(), toString(), copyWith() and the two JSON methods each list the
 * fields by hand, so a new field has to be added in all five.
 */
#include "features/assessments/data/assessment.h"

#include "runtime/record.h"

namespace zolt {

// Covers the same fields as the defaulted equality, sub-assessments included, so equal assessments
// hash alike. A field compared but left out here would only cause more collisions; one hashed but
// not compared would break that rule.
std::size_t Assessment::hash() const {
  return hashFields(id, partnerId, label, assessmentThumbnail, assessmentVideo, assessmentType, cues, description,
                    createdAt, updatedAt, availableAssessmentValues, isBilateral, hasUserData, assessmentQuestion,
                    answeringDirections, subAssessmentOrder, primaryAssessmentId, subAssessments);
}

// Names and values alternate, so each label must stay directly before its own field.
std::string Assessment::toString() const {
  return recordText("Assessment", "id", id, "partnerId", partnerId, "label", label, "assessmentThumbnail",
                    assessmentThumbnail, "assessmentVideo", assessmentVideo, "assessmentType", assessmentType, "cues",
                    cues, "description", description, "createdAt", createdAt, "updatedAt", updatedAt,
                    "availableAssessmentValues", availableAssessmentValues, "isBilateral", isBilateral, "hasUserData",
                    hasUserData, "assessmentQuestion", assessmentQuestion, "answeringDirections", answeringDirections,
                    "subAssessmentOrder", subAssessmentOrder, "primaryAssessmentId", primaryAssessmentId,
                    "subAssessments", subAssessments);
}

// A change that is set wins even when it holds false, 0 or an empty list; an unset one keeps the
// current value. With only label set to "Squat", the copy differs in its label alone. The original
// is not touched.
Assessment Assessment::copyWith(const AssessmentChanges& c) const {
  // The values are positional and must follow the declaration order of the struct. Neighbours of
  // one type, such as the thumbnail and the video, would swap without a compile error. The primary
  // id is itself optional, so it is chosen whole rather than with value_or, and an empty change
  // means keep, not clear.
  return Assessment{c.id.value_or(id),
                    c.partnerId.value_or(partnerId),
                    c.label.value_or(label),
                    c.assessmentThumbnail.value_or(assessmentThumbnail),
                    c.assessmentVideo.value_or(assessmentVideo),
                    c.assessmentType.value_or(assessmentType),
                    c.cues.value_or(cues),
                    c.description.value_or(description),
                    c.createdAt.value_or(createdAt),
                    c.updatedAt.value_or(updatedAt),
                    c.availableAssessmentValues.value_or(availableAssessmentValues),
                    c.isBilateral.value_or(isBilateral),
                    c.hasUserData.value_or(hasUserData),
                    c.assessmentQuestion.value_or(assessmentQuestion),
                    c.answeringDirections.value_or(answeringDirections),
                    c.subAssessmentOrder.value_or(subAssessmentOrder),
                    c.primaryAssessmentId ? c.primaryAssessmentId : primaryAssessmentId,
                    c.subAssessments.value_or(subAssessments)};
}

// Keys read as required have to be in the JSON, while the optional ones fall back to the default
// given beside them: without "has_user_data" the flag is false, and without "sub_assessment_order"
// the order is 0. The primary id has no default and stays empty, which keeps a missing id apart
// from id 0.
Assessment Assessment::fromJson(const JsonReader& json) {
  // Positional as in copyWith(): the order here follows the struct, not the JSON.
  return Assessment{json.required<std::int64_t>("id"),
                    json.required<std::int64_t>("partner_id"),
                    json.required<std::string>("label"),
                    json.optional<std::string>("assessment_thumbnail", ""),
                    json.optional<std::string>("assessment_video", ""),
                    json.optional<std::string>("assessment_type", ""),
                    json.requiredList<std::string>("cues"),
                    json.required<std::string>("description"),
                    json.required<DateTime>("created_at"),
                    json.required<DateTime>("updated_at"),
                    json.requiredList<AvailableAssessmentValue>("available_assessment_values"),
                    json.required<bool>("is_bilateral"),
                    json.optional<bool>("has_user_data", false),
                    json.optional<std::string>("assessment_question", ""),
                    json.optional<std::string>("answering_directions", ""),
                    json.optional<std::int64_t>("sub_assessment_order", 0),
                    json.optional<std::int64_t>("primary_assessment_id"),
                    json.optionalList<Assessment>("sub_assessments")};
}

// Writes every key, also those that fromJson() treats as optional, so defaults are spelled out in
// the result.
OrderedJson Assessment::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["partner_id"] = partnerId;
  json["label"] = label;
  json["assessment_thumbnail"] = assessmentThumbnail;
  json["assessment_video"] = assessmentVideo;
  json["assessment_type"] = assessmentType;
  json["cues"] = cues;
  json["description"] = description;
  // Dates travel as ISO 8601 text.
  json["created_at"] = createdAt.toIso8601();
  json["updated_at"] = updatedAt.toIso8601();
  // Set to an array before the loop, so that no values give an empty list rather than a missing
  // key.
  json["available_assessment_values"] = OrderedJson::array();
  for (const auto& available : availableAssessmentValues)
    json["available_assessment_values"].push_back(available.toJson());
  json["is_bilateral"] = isBilateral;
  json["has_user_data"] = hasUserData;
  json["assessment_question"] = assessmentQuestion;
  json["answering_directions"] = answeringDirections;
  json["sub_assessment_order"] = subAssessmentOrder;
  // An assessment without a primary one writes null here, not 0.
  json["primary_assessment_id"] = primaryAssessmentId ? OrderedJson(*primaryAssessmentId) : OrderedJson();
  json["sub_assessments"] = OrderedJson::array();
  // Recurses through the whole tree; a sub-assessment with an empty list of its own ends it.
  for (const auto& sub : subAssessments) json["sub_assessments"].push_back(sub.toJson());
  return json;
}

}  // namespace zolt
