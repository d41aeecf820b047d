/*
 * Implements the value operations of a generated workout's content: hashing, text, copying with
 * changes and conversion from and to JSON. fromJson and toJson share the same seven keys, so a
 * renamed key has to change in both. copyWith and fromJson fill the struct by position, which ties
 * their order to the order of its members.
 */
#include "features/workout/data/workout_template_body.h"

#include "runtime/record.h"

namespace zolt {

// Takes in the same fields that the defaulted operator== compares. A new member joins the
// comparison by itself but has to be added here by hand.
std::size_t WorkoutTemplateBody::hash() const {
  return hashFields(workoutName, workoutBlocks, workoutDuration, workoutModality, workoutDescription, workoutAreaOfBody,
                    requiredEquipmentLabels);
}

std::string WorkoutTemplateBody::toString() const {
  return recordText("WorkoutTemplateBody", "workoutName", workoutName, "workoutBlocks", workoutBlocks,
                    "workoutDuration", workoutDuration, "workoutModality", workoutModality, "workoutDescription",
                    workoutDescription, "workoutAreaOfBody", workoutAreaOfBody, "requiredEquipmentLabels",
                    requiredEquipmentLabels);
}

// Several neighbouring members are strings, so two swapped lines would still compile. With only
// workoutDuration set to 45, the result has 45 and copies of the other six fields.
WorkoutTemplateBody WorkoutTemplateBody::copyWith(const WorkoutTemplateBodyChanges& c) const {
  return WorkoutTemplateBody{c.workoutName.value_or(workoutName),
                             c.workoutBlocks.value_or(workoutBlocks),
                             c.workoutDuration.value_or(workoutDuration),
                             c.workoutModality.value_or(workoutModality),
                             c.workoutDescription.value_or(workoutDescription),
                             c.workoutAreaOfBody.value_or(workoutAreaOfBody),
                             c.requiredEquipmentLabels.value_or(requiredEquipmentLabels)};
}

// Only required_equipment_labels is read as optional; the other six keys are read as required.
WorkoutTemplateBody WorkoutTemplateBody::fromJson(const JsonReader& json) {
  return WorkoutTemplateBody{json.required<std::string>("workout_name"),
                             json.requiredList<WorkoutBlock>("workout_blocks"),
                             json.required<std::int64_t>("workout_duration"),
                             json.required<std::string>("workout_modality"),
                             json.required<std::string>("workout_description"),
                             json.required<std::string>("workout_area_of_body"),
                             json.optionalList<std::string>("required_equipment_labels")};
}

OrderedJson WorkoutTemplateBody::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["workout_name"] = workoutName;
  // Starting from an explicit array makes a workout without blocks write an empty array and not
  // null.
  OrderedJson blocks = OrderedJson::array();
  for (const WorkoutBlock& block : workoutBlocks) blocks.push_back(block.toJson());
  json["workout_blocks"] = std::move(blocks);
  json["workout_duration"] = workoutDuration;
  json["workout_modality"] = workoutModality;
  json["workout_description"] = workoutDescription;
  json["workout_area_of_body"] = workoutAreaOfBody;
  // Written even when the list is empty, although fromJson does not require the key.
  json["required_equipment_labels"] = requiredEquipmentLabels;
  return json;
}

}  // namespace zolt
