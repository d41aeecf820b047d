#include "features/health_score/data/user_body_flag.h"

#include "runtime/record.h"

namespace zolt {

std::size_t UserBodyFlag::hash() const { return hashFields(bodySegmentId, status, label); }

std::string UserBodyFlag::toString() const {
  return recordText("UserBodyFlag", "bodySegmentId", bodySegmentId, "status", status, "label", label);
}

UserBodyFlag UserBodyFlag::copyWith(const UserBodyFlagChanges& c) const {
  return UserBodyFlag{c.bodySegmentId.value_or(bodySegmentId), c.status.value_or(status), c.label.value_or(label)};
}

UserBodyFlag UserBodyFlag::fromJson(const JsonReader& json) {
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

Color UserBodyFlag::getLabelColor() const {
  if (status == "RED") return Color{0xFFF05449};
  if (status == "GREEN") return Color{0xFF38BFA7};
  if (status == "YELLOW") return Color{0xFFF1E643};
  return Color{0xFF000000};
}

}  // namespace zolt
