/*
 * Turns catalogue entries, stored values and planned workouts into the JSON objects that are sent.
 * The larger writers call the smaller ones: writeWorkout puts writeExerciseData into each slot,
 * which in turn takes in equipment and cues, and writeAssessment calls itself for sub-assessments.
 * WireContext goes along to make media URLs absolute and to replace planned durations when an
 * override is set. Ids that one record uses to point at another are looked up in the catalogue and
 * must exist there, as the result is dereferenced directly.
 */
#include "wire_writer.h"

#include <algorithm>

#include "clock.h"

namespace devbackend {

// Success and failure carry the same three keys, with null in the one that does not apply, so a
// reader can expect all of them.
Json envelope(Json result) {
  Json j = Json::object();
  j["success"] = true;
  j["result"] = std::move(result);
  j["error_message"] = nullptr;
  return j;
}

Json errorEnvelope(const std::string& message) {
  Json j = Json::object();
  j["success"] = false;
  j["result"] = nullptr;
  j["error_message"] = message;
  return j;
}

namespace {

Json writeChoice(const Assessment& a, const AssessmentChoice& v, const WireContext& ctx) {
  Json j = Json::object();
  j["id"] = v.id;
  j["description"] = v.description;
  j["assessment_id"] = a.id;
  j["value"] = v.value;
  // Both arms are wrapped in Json because a conditional expression needs one common type for the
  // URL and the null.
  j["assessment_value_image"] = v.image ? Json(ctx.mediaUrl(*v.image)) : Json(nullptr);
  j["created_at"] = kFixtureCreatedAt;
  j["updated_at"] = kFixtureUpdatedAt;
  return j;
}

// The media keys end in _url here, while writePrescribedExercise writes the same four files under
// keys without it. The two shapes are not interchangeable.
Json writeExerciseData(const Catalogue& c, const Exercise& e, const WireContext& ctx) {
  Json equipment = Json::array();
  for (auto id : e.equipment) equipment.push_back(writeEquipment(*c.equipmentById(id)));
  Json j = Json::object();
  j["id"] = e.id;
  j["name"] = e.name;
  j["is_bilateral"] = e.isBilateral;
  j["tags"] = e.tags;
  j["recommended_duration"] = ctx.seconds(e.recommendedDuration);
  j["exercise_video_url"] = ctx.mediaUrl(Catalogue::exerciseVideo(e));
  j["exercise_image_url"] = ctx.mediaUrl(Catalogue::exerciseImage(e));
  j["exercise_equipment"] = std::move(equipment);
  j["exercise_cues"] = writeExerciseCues(e);
  j["exercise_audio_cue_url"] = ctx.mediaUrl(Catalogue::exerciseAudioCue(e));
  j["exercise_audio_name_url"] = ctx.mediaUrl(Catalogue::exerciseAudioName(e));
  return j;
}

}  // namespace

Json writeAssessment(const Catalogue& c, const Assessment& a, const WireContext& ctx) {
  Json values = Json::array();
  for (const auto& v : a.choices) values.push_back(writeChoice(a, v, ctx));
  Json j = Json::object();
  j["id"] = a.id;
  j["partner_id"] = ctx.partnerId;
  j["label"] = a.label;
  j["assessment_thumbnail"] = ctx.mediaUrl(a.thumbnail);
  j["assessment_video"] = a.video ? Json(ctx.mediaUrl(*a.video)) : Json(nullptr);
  j["assessment_type"] = a.type ? Json(*a.type) : Json(nullptr);
  j["cues"] = a.cues;
  j["description"] = a.description;
  j["created_at"] = kFixtureCreatedAt;
  j["updated_at"] = kFixtureUpdatedAt;
  j["available_assessment_values"] = std::move(values);
  j["is_bilateral"] = a.isBilateral;
  j["has_user_data"] = false;  // the module works it out from the user's values
  j["assessment_question"] = a.question;
  j["answering_directions"] = a.directions;
  j["sub_assessment_order"] = a.subAssessmentOrder;
  j["primary_assessment_id"] = a.primaryAssessmentId ? Json(*a.primaryAssessmentId) : Json(nullptr);
  // This also ends the recursion: an assessment that has a primary never looks at its own
  // sub-assessments. One with neither a primary nor sub-assessments gets an empty array, not null.
  if (a.primaryAssessmentId) {
    j["sub_assessments"] = nullptr;  // a sub-assessment has none (null reads as an empty list)
  } else {
    Json subs = Json::array();
    for (auto id : a.subAssessmentIds) subs.push_back(writeAssessment(c, *c.assessment(id), ctx));
    j["sub_assessments"] = std::move(subs);
  }
  return j;
}

// The user's id and number are passed in because a StoredValue does not know whose it is.
Json writeUserValue(const StoredValue& v, const std::string& userId, int64_t zoltUserId, const WireContext& ctx) {
  const auto value = v.wireValue();
  Json j = Json::object();
  j["id"] = v.id;
  j["user_id"] = userId;
  j["zolt_user_id"] = zoltUserId;
  j["partner_id"] = ctx.partnerId;
  j["assessment_id"] = v.assessmentId;
  j["value"] = value ? Json(*value) : Json(nullptr);
  j["created_at"] = v.createdAt;
  j["updated_at"] = v.updatedAt;
  return j;
}

Json writeEquipment(const Equipment& e) {
  Json j = Json::object();
  j["id"] = e.id;
  j["label"] = e.label;
  return j;
}

Json writeAttributes(const TemplateAttributes& a) {
  Json j = Json::object();
  j["Modality"] = a.modality;
  j["Duration"] = a.duration;
  j["Area_of_body"] = a.areaOfBody;
  return j;
}

int64_t slotCount(const std::vector<Block>& blocks) {
  int64_t n = 0;
  for (const auto& b : blocks) n += static_cast<int64_t>(b.slots.size());
  return n;
}

// Two slots of 40 and 50 seconds in a block repeated 3 times give 270. With an override of 5
// seconds per exercise the same block gives 30. Rest is not counted, and a negative repetition
// count adds nothing instead of shortening the total.
int64_t workoutSeconds(const std::vector<Block>& blocks, const WireContext& ctx) {
  int64_t total = 0;
  for (const auto& b : blocks) {
    int64_t block = 0;
    for (const auto& s : b.slots) block += ctx.seconds(s.duration);
    total += block * std::max<int64_t>(b.repetitions, 0);
  }
  return total;
}

int64_t templateMinutes(const WorkoutTemplate& t) {
  // The empty context has no override, so the minutes shown keep to the plan even when exercises
  // are played shorter. 60 seconds give 1 minute, 61 give 2.
  const int64_t seconds = workoutSeconds(t.blocks, WireContext{});
  return (seconds + 59) / 60;
}

Json writeTemplate(const Catalogue&, const WorkoutTemplate& t, const WireContext& ctx) {
  Json j = Json::object();
  j["id"] = t.id;
  j["name"] = t.name;
  j["num_exercises"] = slotCount(t.blocks);
  if (!t.image.empty()) j["link_to_image"] = ctx.mediaUrl(t.image);  // absent when there is none
  j["modality"] = t.modality;
  j["duration"] = templateMinutes(t);
  j["area_of_body"] = t.areaOfBody;
  j["equipment_needed"] = t.equipmentNeeded;
  j["tags"] = t.tags;
  j["description"] = t.description;
  return j;
}

Json writeExerciseCues(const Exercise& e) {
  Json cues = Json::array();
  int64_t index = 1;
  for (const auto& label : e.cues) {
    Json j = Json::object();
    // Cue ids are derived, so they stay the same between calls: exercise 12 has cues 1201, 1202
    // and so on. They do not clash with those of exercise 13 while an exercise has at most 100
    // cues.
    j["id"] = e.id * 100 + index++;
    j["exercise_id"] = e.id;
    j["label"] = label;
    j["created_at"] = kFixtureCreatedAt;
    j["updated_at"] = kFixtureUpdatedAt;
    cues.push_back(std::move(j));
  }
  return cues;
}

Json writePrescribedExercise(const Exercise& e, int64_t bodySegmentId, const std::vector<std::string>& reason,
                             const WireContext& ctx) {
  Json j = Json::object();
  j["id"] = e.id;
  j["name"] = e.name;
  j["is_bilateral"] = e.isBilateral;
  // A fixed minute in place of the exercise's own recommended duration; the override still wins
  // over it.
  j["recommended_duration"] = ctx.seconds(60);  // "Try each one for a minute, or more!"
  j["exercise_video"] = ctx.mediaUrl(Catalogue::exerciseVideo(e));
  j["exercise_image"] = ctx.mediaUrl(Catalogue::exerciseImage(e));
  j["exercise_audio_cue"] = ctx.mediaUrl(Catalogue::exerciseAudioCue(e));
  j["exercise_audio_name"] = ctx.mediaUrl(Catalogue::exerciseAudioName(e));
  j["reason"] = reason;
  j["exercise_cues"] = writeExerciseCues(e);
  j["body_segment_id"] = bodySegmentId;
  return j;
}

Json writeWorkout(const Catalogue& c, const PlannedWorkout& w, const WireContext& ctx) {
  Json blocks = Json::array();
  for (const auto& b : w.blocks) {
    Json exercises = Json::array();
    for (const auto& s : b.slots) {
      const Exercise& e = *c.exercise(s.exerciseId);
      Json x = Json::object();
      x["reps"] = s.reps;
      x["rest"] = s.rest;
      x["sets"] = s.sets;
      // Uses the same override as workoutSeconds, so the exercise durations agree with
      // workout_duration below.
      x["duration"] = ctx.seconds(s.duration);
      x["is_amrap"] = s.isAmrap;
      x["is_timed"] = s.isTimed;
      x["exercise_id"] = w.exerciseIdAsText ? Json(std::to_string(e.id)) : Json(e.id);
      // Follows from is_timed above, so the two keys cannot contradict each other.
      x["exercise_type"] = s.isTimed ? "timed" : "reps";
      x["exercise_data"] = writeExerciseData(c, e, ctx);
      // When the flag is off the key is left out altogether, not written as null.
      if (w.blockNameOnExercise) x["block_name"] = b.name;
      exercises.push_back(std::move(x));
    }
    Json block = Json::object();
    block["exercises"] = std::move(exercises);
    block["block_name"] = b.name;
    block["number_of_repetitions"] = b.repetitions;
    block["block_description"] = b.description;
    blocks.push_back(std::move(block));
  }
  Json body = Json::object();
  body["workout_name"] = w.name;
  body["workout_blocks"] = std::move(blocks);
  body["workout_duration"] = workoutSeconds(w.blocks, ctx);  // seconds
  body["workout_modality"] = w.modality;
  body["workout_description"] = w.description;
  body["workout_area_of_body"] = w.areaOfBody;
  body["required_equipment_labels"] = w.requiredEquipmentLabels;

  // A workout carries the current time, unlike the catalogue records with their fixed dates. It is
  // read once so that both stamps are equal.
  const std::string now = isoNow();
  Json j = Json::object();
  j["id"] = w.id;
  j["workout_template_body"] = std::move(body);
  j["partner_id"] = ctx.partnerId;
  j["created_at"] = now;
  j["updated_at"] = now;
  return j;
}

}  // namespace devbackend
