/*
 * Turns one user value into a hash, text, a changed copy and JSON, and reads it back from JSON.
 * fromJson and toJson use the same eight keys, so a new field has to be added to both, and to the
 * other functions here. Records are built by position, in the order the header declares the
 * fields.
 */
#include "features/assessments/data/user_assessment_value.h"

#include "runtime/record.h"

namespace zolt {

std::size_t UserAssessmentValue::hash() const {
  return hashFields(id, userId, zoltUserId, partnerId, assessmentId, value, createdAt, updatedAt);
}

std::string UserAssessmentValue::toString() const {
  return recordText("UserAssessmentValue", "id", id, "userId", userId, "zoltUserId", zoltUserId, "partnerId", partnerId,
                    "assessmentId", assessmentId, "value", value, "createdAt", createdAt, "updatedAt", updatedAt);
}

// value is itself optional, so it is chosen with a test: value_or would yield a plain string. An
// empty change keeps the present value, so a copy can replace it but not clear it.
UserAssessmentValue UserAssessmentValue::copyWith(const UserAssessmentValueChanges& c) const {
  return UserAssessmentValue{c.id.value_or(id),
                             c.userId.value_or(userId),
                             c.zoltUserId.value_or(zoltUserId),
                             c.partnerId.value_or(partnerId),
                             c.assessmentId.value_or(assessmentId),
                             c.value ? c.value : value,
                             c.createdAt.value_or(createdAt),
                             c.updatedAt.value_or(updatedAt)};
}

UserAssessmentValue UserAssessmentValue::fromJson(const JsonReader& json) {
  return UserAssessmentValue{json.required<std::int64_t>("id"),
                             json.required<std::string>("user_id"),
                             json.required<std::int64_t>("zolt_user_id"),
                             json.required<std::int64_t>("partner_id"),
                             json.required<std::int64_t>("assessment_id"),
                             json.optional<std::string>("value"),
                             json.required<DateTime>("created_at"),
                             json.required<DateTime>("updated_at")};
}

OrderedJson UserAssessmentValue::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["user_id"] = userId;
  json["zolt_user_id"] = zoltUserId;
  json["partner_id"] = partnerId;
  json["assessment_id"] = assessmentId;
  // An absent value is written as an explicit null, so the key is there in either case.
  json["value"] = value ? OrderedJson(*value) : OrderedJson();
  json["created_at"] = createdAt.toIso8601();
  json["updated_at"] = updatedAt.toIso8601();
  return json;
}

}  // namespace zolt
