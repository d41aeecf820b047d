/*
 * Maps a catalogue entry to and from JSON and supplies its hash, text and changed copies. Reading
 * fills gaps in the optional keys with empty values, and writing then puts out all ten keys, so
 * the JSON written can hold more keys than the JSON read.
 */
#include "features/workout/data/workout_template.h"

#include "runtime/record.h"

namespace zolt {

// Takes in all the fields that copyWith can change, the lists included.
std::size_t WorkoutTemplate::hash() const {
  return hashFields(id, name, numExercises, linkToImage, modality, duration, areaOfBody, equipmentNeeded, tags,
                    description);
}

std::string WorkoutTemplate::toString() const {
  return recordText("WorkoutTemplate", "id", id, "name", name, "numExercises", numExercises, "linkToImage", linkToImage,
                    "modality", modality, "duration", duration, "areaOfBody", areaOfBody, "equipmentNeeded",
                    equipmentNeeded, "tags", tags, "description", description);
}

WorkoutTemplate WorkoutTemplate::copyWith(const WorkoutTemplateChanges& c) const {
  // The values are matched to the members by position, not by name. Several neighbours share a
  // type, such as linkToImage and modality, so a misplaced line could compile and put a text in
  // the wrong field.
  return WorkoutTemplate{c.id.value_or(id),
                         c.name.value_or(name),
                         c.numExercises.value_or(numExercises),
                         c.linkToImage.value_or(linkToImage),
                         c.modality.value_or(modality),
                         c.duration.value_or(duration),
                         c.areaOfBody.value_or(areaOfBody),
                         c.equipmentNeeded.value_or(equipmentNeeded),
                         c.tags.value_or(tags),
                         c.description.value_or(description)};
}

WorkoutTemplate WorkoutTemplate::fromJson(const JsonReader& json) {
  // The id, name, exercise count, modality and duration are required; the remaining texts default
  // to "" and the lists are optional. An entry without "area_of_body" therefore gets an empty
  // areaOfBody, which does not tell a missing key from an empty text.
  return WorkoutTemplate{json.required<std::int64_t>("id"),
                         json.required<std::string>("name"),
                         json.required<std::int64_t>("num_exercises"),
                         json.optional<std::string>("link_to_image", ""),
                         json.required<std::string>("modality"),
                         json.required<std::int64_t>("duration"),
                         json.optional<std::string>("area_of_body", ""),
                         json.optionalList<std::int64_t>("equipment_needed"),
                         json.optionalList<std::string>("tags"),
                         json.optional<std::string>("description", "")};
}

OrderedJson WorkoutTemplate::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["name"] = name;
  json["num_exercises"] = numExercises;
  json["link_to_image"] = linkToImage;
  json["modality"] = modality;
  json["duration"] = duration;
  json["area_of_body"] = areaOfBody;
  // Equipment is held as plain integers here, so the list converts directly, with no toJson call
  // per element.
  json["equipment_needed"] = equipmentNeeded;
  json["tags"] = tags;
  json["description"] = description;
  return json;
}

}  // namespace zolt
