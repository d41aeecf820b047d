#pragma once

#include <string>

#include "features/workout/data/question_answer.h"
#include "support/backend_fixture.h"

namespace zolt::workout_test {

inline const std::string kBackend = "http://backend/api/v1/";
inline const std::string kAttributesUrl = kBackend + "workout_templates/attributes";
inline const std::string kEquipmentUrl = kBackend + "exercises/equipment";
inline const std::string kListUrl = kBackend + "workout_templates/list";
inline const std::string kRecommendedUrl = kListUrl + "?tags=recommended";

inline std::string envelope(const std::string& result) { return R"({"success":true,"result":)" + result + "}"; }

inline const char* const kAttributes =
    R"({"Modality":["Mobility","Strength"],"Duration":[10,30],"Area_of_body":["Full Body","Core"]})";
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
  return QuestionAnswer{.id = id, .questionId = questionId};
}

inline void serveBuilder(BackendFixture& f) {
  f.reply("GET", kAttributesUrl, 200, envelope(kAttributes));
  f.reply("GET", kEquipmentUrl, 200, envelope(kEquipment));
}

}  // namespace zolt::workout_test
