/*
 * Reads three lists of values from JSON and writes them back under the same capitalised keys,
 * beside the usual hash, text and copy helpers.
 */
#include "features/workout/data/template_attributes.h"

#include "runtime/record.h"

namespace zolt {

std::size_t TemplateAttributes::hash() const { return hashFields(modality, duration, areaOfBody); }

std::string TemplateAttributes::toString() const {
  return recordText("TemplateAttributes", "modality", modality, "duration", duration, "areaOfBody", areaOfBody);
}

TemplateAttributes TemplateAttributes::copyWith(const TemplateAttributesChanges& c) const {
  // An empty list in a change counts as a value and replaces the current one; only nullopt keeps
  // it.
  return TemplateAttributes{c.modality.value_or(modality), c.duration.value_or(duration),
                            c.areaOfBody.value_or(areaOfBody)};
}

TemplateAttributes TemplateAttributes::fromJson(const JsonReader& json) {
  // The order follows the members: modality and areaOfBody have the same type, so exchanged reads
  // would go unnoticed.
  return TemplateAttributes{json.requiredList<std::string>("Modality"), json.requiredList<std::int64_t>("Duration"),
                            json.requiredList<std::string>("Area_of_body")};
}

OrderedJson TemplateAttributes::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["Modality"] = modality;
  json["Duration"] = duration;
  json["Area_of_body"] = areaOfBody;
  return json;
}

}  // namespace zolt
