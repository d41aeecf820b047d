/*
 * Gives the workout's exercise record its value operations and its JSON forms. Reading is lenient,
 * with a fallback for missing scalar fields, while writing puts out every key. Nested equipment
 * and form tips are written by their own toJson(). The field order of the struct is relied on by
 * both places that build one with braces.
 */
#include "features/workout/data/exercise_data.h"

#include "runtime/record.h"

namespace zolt {

std::size_t ExerciseData::hash() const {
  // Takes in the lists as well as the plain fields, so a change to one form tip counts towards the
  // hash.
  return hashFields(id, name, isBilateral, tags, recommendedDuration, exerciseVideoUrl, exerciseImageUrl,
                    exerciseEquipment, exerciseCues, exerciseAudioCueUrl, exerciseAudioNameUrl);
}

std::string ExerciseData::toString() const {
  return recordText("ExerciseData", "id", id, "name", name, "isBilateral", isBilateral, "tags", tags,
                    "recommendedDuration", recommendedDuration, "exerciseVideoUrl", exerciseVideoUrl,
                    "exerciseImageUrl", exerciseImageUrl, "exerciseEquipment", exerciseEquipment, "exerciseCues",
                    exerciseCues, "exerciseAudioCueUrl", exerciseAudioCueUrl, "exerciseAudioNameUrl",
                    exerciseAudioNameUrl);
}

ExerciseData ExerciseData::copyWith(const ExerciseDataChanges& c) const {
  // Filled by position, so the order must stay that of the struct; the four address texts share a
  // type and a swap among them would compile. A change holding false still counts as set: it turns
  // a bilateral exercise into one that is not.
  return ExerciseData{c.id.value_or(id),
                      c.name.value_or(name),
                      c.isBilateral.value_or(isBilateral),
                      c.tags.value_or(tags),
                      c.recommendedDuration.value_or(recommendedDuration),
                      c.exerciseVideoUrl.value_or(exerciseVideoUrl),
                      c.exerciseImageUrl.value_or(exerciseImageUrl),
                      c.exerciseEquipment.value_or(exerciseEquipment),
                      c.exerciseCues.value_or(exerciseCues),
                      c.exerciseAudioCueUrl.value_or(exerciseAudioCueUrl),
                      c.exerciseAudioNameUrl.value_or(exerciseAudioNameUrl)};
}

ExerciseData ExerciseData::fromJson(const JsonReader& json) {
  // The scalar keys below have fallbacks, so this is the one check here on the shape of the value
  // as a whole. An empty object passes and gives id 0, an empty name and a duration of 0.
  json.requireType(json.isObject(), "object");
  return ExerciseData{json.optional<std::int64_t>("id", 0),
                      json.optional<std::string>("name", ""),
                      json.optional<bool>("is_bilateral", false),
                      json.optionalList<std::string>("tags"),
                      json.optional<std::int64_t>("recommended_duration", 0),
                      json.optional<std::string>("exercise_video_url", ""),
                      json.optional<std::string>("exercise_image_url", ""),
                      json.optionalList<Equipment>("exercise_equipment"),
                      json.optionalList<ExerciseCue>("exercise_cues"),
                      json.optional<std::string>("exercise_audio_cue_url", ""),
                      json.optional<std::string>("exercise_audio_name_url", "")};
}

OrderedJson ExerciseData::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["name"] = name;
  json["is_bilateral"] = isBilateral;
  json["tags"] = tags;
  json["recommended_duration"] = recommendedDuration;
  json["exercise_video_url"] = exerciseVideoUrl;
  json["exercise_image_url"] = exerciseImageUrl;
  // Starting from an array makes an exercise without equipment write an empty list; a default JSON
  // value would be null.
  OrderedJson equipment = OrderedJson::array();
  for (const Equipment& item : exerciseEquipment) equipment.push_back(item.toJson());
  // The local array is not used again, so it is moved rather than copied.
  json["exercise_equipment"] = std::move(equipment);
  OrderedJson cues = OrderedJson::array();
  for (const ExerciseCue& cue : exerciseCues) cues.push_back(cue.toJson());
  json["exercise_cues"] = std::move(cues);
  json["exercise_audio_cue_url"] = exerciseAudioCueUrl;
  json["exercise_audio_name_url"] = exerciseAudioNameUrl;
  return json;
}

// Returns only the label texts, in the order of the form tips, as copies that do not depend on
// this record.
std::vector<std::string> ExerciseData::getExerciseCues() const {
  std::vector<std::string> labels;
  labels.reserve(exerciseCues.size());
  for (const ExerciseCue& cue : exerciseCues) labels.push_back(cue.label);
  return labels;
}

}  // namespace zolt
