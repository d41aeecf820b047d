/*
 * Converts an exercise to and from JSON and gives it a hash, a text form and changed copies. Each
 * method spells out all eleven fields by hand, so a new field has to be added to every one of them
 * as well as to the changes struct. Reading fills in defaults for missing optional keys, and
 * writing puts out every key.
 */
#include "features/prescriptions/data/prescribed_exercise.h"

#include "runtime/record.h"

namespace zolt {

// A field left out here would still take part in the defaulted ==; equal exercises would hash
// alike, but ones differing only in that field would collide.
std::size_t PrescribedExercise::hash() const {
  return hashFields(id, name, isBilateral, recommendedDuration, exerciseVideo, exerciseImage, exerciseAudioCue,
                    exerciseAudioName, reason, exerciseCues, bodySegmentId);
}

std::string PrescribedExercise::toString() const {
  return recordText("PrescribedExercise", "id", id, "name", name, "isBilateral", isBilateral, "recommendedDuration",
                    recommendedDuration, "exerciseVideo", exerciseVideo, "exerciseImage", exerciseImage,
                    "exerciseAudioCue", exerciseAudioCue, "exerciseAudioName", exerciseAudioName, "reason", reason,
                    "exerciseCues", exerciseCues, "bodySegmentId", bodySegmentId);
}

// Replaces just the fields set in the changes. A set value counts even when it is 0, false or
// empty, so exerciseVideo "" removes the video while an unset one keeps it.
PrescribedExercise PrescribedExercise::copyWith(const PrescribedExerciseChanges& c) const {
  return PrescribedExercise{c.id.value_or(id),
                            c.name.value_or(name),
                            c.isBilateral.value_or(isBilateral),
                            c.recommendedDuration.value_or(recommendedDuration),
                            c.exerciseVideo.value_or(exerciseVideo),
                            c.exerciseImage.value_or(exerciseImage),
                            c.exerciseAudioCue.value_or(exerciseAudioCue),
                            c.exerciseAudioName.value_or(exerciseAudioName),
                            c.reason.value_or(reason),
                            c.exerciseCues.value_or(exerciseCues),
                            c.bodySegmentId.value_or(bodySegmentId)};
}

PrescribedExercise PrescribedExercise::fromJson(const JsonReader& json) {
  // Values are matched to fields by position, in the order the struct declares them. Several
  // neighbours are strings, so a swapped pair would compile and quietly mix up the media. Only the
  // id, the name and is_bilateral are required; without the others an exercise reads as 0 seconds,
  // no media, no reasons and no cues.
  return PrescribedExercise{json.required<std::int64_t>("id"),
                            json.required<std::string>("name"),
                            json.required<bool>("is_bilateral"),
                            json.optional<std::int64_t>("recommended_duration", 0),
                            json.optional<std::string>("exercise_video", ""),
                            json.optional<std::string>("exercise_image", ""),
                            json.optional<std::string>("exercise_audio_cue", ""),
                            json.optional<std::string>("exercise_audio_name", ""),
                            json.optionalList<std::string>("reason"),
                            json.optionalList<ExerciseCue>("exercise_cues"),
                            json.optional<std::int64_t>("body_segment_id", 0)};
}

// Defaults are written out too: an exercise read without "recommended_duration" is written with 0,
// so the output can hold keys the input lacked.
OrderedJson PrescribedExercise::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["name"] = name;
  json["is_bilateral"] = isBilateral;
  json["recommended_duration"] = recommendedDuration;
  json["exercise_video"] = exerciseVideo;
  json["exercise_image"] = exerciseImage;
  json["exercise_audio_cue"] = exerciseAudioCue;
  json["exercise_audio_name"] = exerciseAudioName;
  json["reason"] = reason;
  // Cues are objects that need their own toJson, unlike the plain strings of reason. The explicit
  // array keeps an empty list as [].
  OrderedJson cues = OrderedJson::array();
  for (const ExerciseCue& cue : exerciseCues) cues.push_back(cue.toJson());
  json["exercise_cues"] = std::move(cues);
  json["body_segment_id"] = bodySegmentId;
  return json;
}

}  // namespace zolt
