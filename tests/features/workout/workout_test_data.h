/*
 * Keeps builder attributes, equipment and one workout as raw JSON, turns them into records with
 * the production parsers, and loads those records into a FakeWorkoutRepository. The JSON strings
 * are the only source of the data: the record functions parse them afresh on each call, and
 * serveBuilderAndWorkouts hands the results to the fake. A change to a string therefore reaches
 * both the tests that compare records and those that run against the fake.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/workout/data/question_answer.h"
#include "runtime/json_decoding.h"
#include "support/fake_workout_repository.h"

namespace zolt::workout_test {

inline const char* const kAttributes =
    R"({"Modality":["Mobility","Strength"],"Duration":[10,30],"Area_of_body":["Full Body","Core"]})";
// The ids 4, 9, 2 are neither in order nor equal to list positions, so code that sorts by id or
// takes an index for an id gives a visibly different result.
inline const char* const kEquipment = R"([{"id":4,"label":"Yoga Mat"},{"id":9,"label":"Jump Rope"},{"id":2,"label":"Band"}])";

// Two blocks of 3 and 2 exercises, the first played three times.
inline const char* const kWorkout =
    R"({"id":77,"partner_id":5,"created_at":"2024-03-01T09:30:15Z","updated_at":"2024-03-01T09:30:15Z",
  "workout_template_body":{"workout_name":"full  BODY blast","workout_duration":1800,"workout_modality":"Strength",
    "workout_description":"All of it","workout_area_of_body":"Full Body","workout_blocks":[
      {"block_name":"Warm Up","number_of_repetitions":3,"exercises":[
        {"reps":10,"rest":0,"sets":1,"duration":30,"is_amrap":false,"is_timed":true,"exercise_id":1,"exercise_type":"s","exercise_data":{"name":"Squat"}},
        {"reps":10,"rest":0,"sets":1,"duration":30,"is_amrap":false,"is_timed":true,"exercise_id":2,"exercise_type":"s","exercise_data":{"name":"Lunge"}},
        {"reps":10,"rest":0,"sets":1,"duration":30,"is_amrap":false,"is_timed":true,"exercise_id":3,"exercise_type":"s","exercise_data":{"name":"Plank"}}]},
      {"block_name":"Main","number_of_repetitions":1,"exercises":[
        {"reps":10,"rest":15,"sets":1,"duration":40,"is_amrap":false,"is_timed":true,"exercise_id":4,"exercise_type":"s","exercise_data":{"name":"Push Up"}},
        {"reps":10,"rest":15,"sets":1,"duration":40,"is_amrap":false,"is_timed":true,"exercise_id":5,"exercise_type":"s","exercise_data":{"name":"Row"}}]}]}})";

// The builder's answer with this place in the question list.
inline QuestionAnswer answer(std::int64_t questionId, std::int64_t id) {
  // The parameters come in the opposite order to the fields: answer(2, 9) gives questionId 2 and
  // id 9.
  return QuestionAnswer{.id = id, .questionId = questionId};
}

// The data above as records.
inline TemplateAttributes attributesRecord() {
  return TemplateAttributes::fromJson(JsonReader(parseJson(kAttributes)));
}
inline std::vector<Equipment> equipmentRecords() { return JsonReader(parseJson(kEquipment)).listOf<Equipment>(); }
inline Workout workoutRecord() { return Workout::fromJson(JsonReader(parseJson(kWorkout))); }

// The builder's attributes and equipment, and kWorkout for any workout asked for.
inline void serveBuilderAndWorkouts(FakeWorkoutRepository& repository) {
  repository.attributes.returns(attributesRecord());
  repository.equipment.returns(equipmentRecords());
  repository.workout.returns(workoutRecord());
  repository.workoutFromAttributes.returns(workoutRecord());
}

// The recommended list for the tag "recommended", the full list without tags.
inline void serveCatalogue(FakeWorkoutRepository& repository, std::vector<WorkoutTemplate> recommended,
                           std::vector<WorkoutTemplate> all) {
  // Both lists are captured by value because the parameters are gone once this function returns,
  // while the fake calls the lambda later. An empty optional never equals the literal, so no tags
  // gives the full list, and so does a tag other than "recommended".
  repository.pregenerated.answers(
      [recommended, all](const std::optional<std::string>& tags) { return tags == "recommended" ? recommended : all; });
}

}  // namespace zolt::workout_test
