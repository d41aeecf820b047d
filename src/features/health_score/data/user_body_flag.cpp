/*
 * Converts a flag to and from JSON and gives its hash, text form, changed copies and traffic
 * light. The status stays raw text and is mapped only on request, so an unfamiliar one survives a
 * round trip through fromJson and toJson.
 */
#include "features/health_score/data/user_body_flag.h"

#include "runtime/record.h"

namespace zolt {

// Covers the same fields as the defaulted ==, so equal flags hash alike.
std::size_t UserBodyFlag::hash() const { return hashFields(bodySegmentId, status, label); }

std::string UserBodyFlag::toString() const {
  return recordText("UserBodyFlag", "bodySegmentId", bodySegmentId, "status", status, "label", label);
}

// An unset change keeps the current value, while a set one wins even if empty: label "" clears the
// label.
UserBodyFlag UserBodyFlag::copyWith(const UserBodyFlagChanges& c) const {
  return UserBodyFlag{c.bodySegmentId.value_or(bodySegmentId), c.status.value_or(status), c.label.value_or(label)};
}

UserBodyFlag UserBodyFlag::fromJson(const JsonReader& json) {
  // The values follow the field order of the struct; swapping the two strings would still compile.
  return UserBodyFlag{json.required<std::int64_t>("body_segment_id"), json.required<std::string>("status"),
                      json.required<std::string>("label")};
}

OrderedJson UserBodyFlag::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["body_segment_id"] = bodySegmentId;
  json["status"] = status;
  json["label"] = label;
  return json;
}

BodyFlagStatus UserBodyFlag::statusKind() const {
  if (status == "RED") return BodyFlagStatus::red;
  if (status == "GREEN") return BodyFlagStatus::green;
  if (status == "YELLOW") return BodyFlagStatus::yellow;
  return BodyFlagStatus::unknown;
}

}  // namespace zolt
