/*
 * Maps a named category, with its tags and its workout templates, to and from JSON, and supplies
 * its hash, text and changed copies.
 */
#include "features/workout/data/workout_category.h"

#include "runtime/record.h"

namespace zolt {

std::size_t WorkoutCategory::hash() const { return hashFields(name, tags, workoutTemplates); }

std::string WorkoutCategory::toString() const {
  return recordText("WorkoutCategory", "name", name, "tags", tags, "workoutTemplates", workoutTemplates);
}

WorkoutCategory WorkoutCategory::copyWith(const WorkoutCategoryChanges& c) const {
  // Passing an empty template list empties the category, while nullopt leaves its templates in
  // place.
  return WorkoutCategory{c.name.value_or(name), c.tags.value_or(tags), c.workoutTemplates.value_or(workoutTemplates)};
}

WorkoutCategory WorkoutCategory::fromJson(const JsonReader& json) {
  // Only the name is required; both lists are optional.
  return WorkoutCategory{json.required<std::string>("name"), json.optionalList<std::string>("tags"),
                         json.optionalList<WorkoutTemplate>("workout_templates")};
}

OrderedJson WorkoutCategory::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["name"] = name;
  json["tags"] = tags;
  // The templates are converted one by one through their own toJson, whereas the plain text tags
  // above convert directly.
  OrderedJson templates = OrderedJson::array();
  for (const WorkoutTemplate& workoutTemplate : workoutTemplates) templates.push_back(workoutTemplate.toJson());
  json["workout_templates"] = std::move(templates);
  return json;
}

}  // namespace zolt
