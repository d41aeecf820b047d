/*
 * Gives a piece of equipment its hash, text, changed copy and JSON forms, each covering both
 * fields.
 */
#include "features/workout/data/equipment.h"

#include "runtime/record.h"

namespace zolt {

std::size_t Equipment::hash() const { return hashFields(id, label); }

std::string Equipment::toString() const { return recordText("Equipment", "id", id, "label", label); }

Equipment Equipment::copyWith(const EquipmentChanges& c) const {
  return Equipment{c.id.value_or(id), c.label.value_or(label)};
}

Equipment Equipment::fromJson(const JsonReader& json) {
  // Both keys are required, so there is no fallback such as id 0 for an entry without one.
  return Equipment{json.required<std::int64_t>("id"), json.required<std::string>("label")};
}

OrderedJson Equipment::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["label"] = label;
  return json;
}

}  // namespace zolt
