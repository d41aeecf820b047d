/*
 * Tests the workout repository against a faked HTTP transport that records requests and gives
 * scripted answers. A test first sets the reply with succeed, then runs an operation through
 * outcomeOf, and looks at the recorded request, the decoded value or the failure message. The
 * reply has to be set before the operation runs, and one reply can serve several requests. The
 * first test covers what is sent, the others what is made of the answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "features/workout/data/workout_repository.h"
#include "runtime/json_decoding.h"
#include "services/http_client.h"
#include "support/backend_fixture.h"
#include "support/fake_http_transport.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

// The exercise id is a string here, "12", while the decoded record holds the number 12. The text
// serves both as a good result and as the base that two of the failure cases damage.
const char* const kWorkout =
    R"({"id":77,"partner_id":5,"created_at":"2024-03-01T09:30:15Z","updated_at":"2024-03-01T09:30:15Z",
  "workout_template_body":{"workout_name":"Full body","workout_duration":1800,"workout_modality":"Strength",
    "workout_description":"All of it","workout_area_of_body":"Full Body","workout_blocks":[
      {"block_name":"Main","number_of_repetitions":2,"exercises":[
        {"reps":10,"rest":0,"sets":1,"duration":30,"is_amrap":false,"is_timed":true,"exercise_id":"12","exercise_type":"s",
         "exercise_data":{"name":"Squat"}}]}]}})";

class WorkoutRepositoryTest : public ::testing::Test {
 protected:
  std::shared_ptr<IWorkoutRepository> repository() { return f.container.read(workoutRepository); }
  // Wraps result in a successful envelope.
  void succeed(const std::string& result) { f.replyToAny(200, R"({"success":true,"result":)" + result + "}"); }
  std::string lastUrl() const { return f.http->requests().empty() ? "(none)" : f.http->requests().back().url; }

  BackendFixture f;
};

TEST_F(WorkoutRepositoryTest, EachOperationSendsOneGetWithItsPathAndQuery) {
  // The outcome is dropped in each call, so this table checks what goes out and leaves decoding to
  // the other tests. The query keeps the order of the given pairs and is percent-encoded: "Full
  // Body" becomes Full%20Body and "available_equipment[4]" becomes available_equipment%5B4%5D.
  // Without a tag there is no question mark at all.
  const struct {
    std::function<void(IWorkoutRepository&)> call;
    const char* result;
    const char* url;
  } cases[] = {
      {[](IWorkoutRepository& r) { (void)outcomeOf(r.getPregeneratedWorkouts()); }, "[]",
       "http://backend/api/v1/workout_templates/list"},
      {[](IWorkoutRepository& r) { (void)outcomeOf(r.getPregeneratedWorkouts("recommended")); }, "[]",
       "http://backend/api/v1/workout_templates/list?tags=recommended"},
      {[](IWorkoutRepository& r) { (void)outcomeOf(r.getWorkout("user 1", 42)); }, kWorkout,
       "http://backend/api/v1/workout_templates/42/generate_workout?user_id=user%201"},
      {[](IWorkoutRepository& r) {
         (void)outcomeOf(r.getWorkoutFromAttributes({{"duration", "30"},
                                                     {"area_of_body", "Full Body"},
                                                     {"user_id", "u"},
                                                     {"available_equipment[4]", "4"},
                                                     {"available_equipment[9]", "9"}}));
       },
       kWorkout,
       "http://backend/api/v1/workout_templates/generate_workout_from_attributes?duration=30&area_of_body=Full%20Body&"
       "user_id=u&available_equipment%5B4%5D=4&available_equipment%5B9%5D=9"},
      {[](IWorkoutRepository& r) { (void)outcomeOf(r.fetchTemplateAttributes()); },
       R"({"Modality":[],"Duration":[],"Area_of_body":[]})", "http://backend/api/v1/workout_templates/attributes"},
      {[](IWorkoutRepository& r) { (void)outcomeOf(r.fetchEquipment()); }, "[]",
       "http://backend/api/v1/exercises/equipment"},
  };
  for (const auto& c : cases) {
    // Requests pile up over the cases, so the count is compared with the one just before the call.
    // One more, exactly, rules out a repeated request, and it is asserted before back() is read,
    // which could otherwise give an earlier case's request.
    const std::size_t before = f.http->requests().size();
    succeed(c.result);
    c.call(*repository());
    ASSERT_EQ(f.http->requests().size(), before + 1) << c.url;
    const HttpRequest& request = f.http->requests().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.url, c.url);
    // An absent body differs from an empty one: an empty string would fail here.
    EXPECT_EQ(request.body, std::nullopt);
    EXPECT_NE(std::find(request.headers.begin(), request.headers.end(),
                        std::pair<std::string, std::string>{"authorization", "Apikey k"}),
              request.headers.end());
  }
}

TEST_F(WorkoutRepositoryTest, ListsKeepTheBackendsOrderAndMayBeEmpty) {
  succeed(R"([{"id":2,"name":"B","num_exercises":4,"modality":"Core","duration":10,"tags":["recommended"]},
              {"id":1,"name":"A","num_exercises":3,"modality":"Cardio","duration":5}])");
  const auto templates = outcomeOf(repository()->getPregeneratedWorkouts("recommended"));
  ASSERT_TRUE(templates.value) << templates.text();
  ASSERT_EQ(templates.value->size(), 2u);
  EXPECT_EQ((*templates.value)[0].name, "B");
  EXPECT_EQ((*templates.value)[0].tags, (std::vector<std::string>{"recommended"}));
  // The second template came without tags and some other keys. Comparing the whole record pins
  // what those become: empty values, not an error.
  EXPECT_EQ((*templates.value)[1], (WorkoutTemplate{1, "A", 3, "", "Cardio", 5, "", {}, {}, ""}));

  succeed(R"([{"id":9,"label":"Mat"},{"id":4,"label":"Dumbbell"}])");
  const auto equipment = outcomeOf(repository()->fetchEquipment());
  ASSERT_TRUE(equipment.value) << equipment.text();
  EXPECT_EQ(*equipment.value, (std::vector<Equipment>{{9, "Mat"}, {4, "Dumbbell"}}));

  // One reply answers both list calls below. An empty array has to give a value that is present
  // and empty, which is not the same as a failed outcome.
  succeed("[]");
  const auto noTemplates = outcomeOf(repository()->getPregeneratedWorkouts());
  ASSERT_TRUE(noTemplates.value) << noTemplates.text();
  EXPECT_TRUE(noTemplates.value->empty());
  const auto noEquipment = outcomeOf(repository()->fetchEquipment());
  ASSERT_TRUE(noEquipment.value) << noEquipment.text();
  EXPECT_TRUE(noEquipment.value->empty());
}

TEST_F(WorkoutRepositoryTest, ReadsGeneratedWorkoutsAndAttributes) {
  const Json workoutJson = parseJson(kWorkout);
  const Workout expected = Workout::fromJson(JsonReader(workoutJson));
  succeed(kWorkout);
  // Both operations run while the list is built, before the first pass of the loop, and share the
  // reply set above.
  for (const auto& outcome : {outcomeOf(repository()->getWorkout("u", 1)),
                              outcomeOf(repository()->getWorkoutFromAttributes({{"user_id", "u"}}))}) {
    ASSERT_TRUE(outcome.value) << outcome.text();
    EXPECT_EQ(*outcome.value, expected);
  }
  // Both sides of the comparison above come from the same decoder, so this checks one value on its
  // own: the string "12" has become 12.
  EXPECT_EQ(expected.workoutTemplateBody.workoutBlocks.at(0).workoutExercises.at(0).exerciseId, 12);

  succeed(R"({"Modality":["Strength"],"Duration":[15,30],"Area_of_body":["Upper","Lower"]})");
  const auto attributes = outcomeOf(repository()->fetchTemplateAttributes());
  ASSERT_TRUE(attributes.value) << attributes.text();
  EXPECT_EQ(*attributes.value, (TemplateAttributes{{"Strength"}, {15, 30}, {"Upper", "Lower"}}));
}

TEST_F(WorkoutRepositoryTest, AResultThatBreaksTheRecordRulesFailsTheOperation) {
  // Each damaged copy differs from the good workout in a single place, so the reported path can be
  // traced to that change alone.
  Json noBody = parseJson(kWorkout);
  noBody.erase("workout_template_body");
  Json nullExerciseId = parseJson(kWorkout);
  nullExerciseId["workout_template_body"]["workout_blocks"][0]["exercises"][0]["exercise_id"] = nullptr;
  const struct {
    std::function<std::string(IWorkoutRepository&)> run;
    // The text is owned because dump() returns a temporary, and a plain pointer into it would
    // dangle once the table is built.
    std::string result;
    // The path starts at the envelope, hence $.result, and counts list entries from 0: an
    // equipment list whose second entry lacks a label gives $.result[1].label. One bad entry fails
    // the whole list. Keys are matched by case, so "modality" leaves "Modality" missing.
    const char* path;
  } cases[] = {
      {[](IWorkoutRepository& r) { return outcomeOf(r.getWorkout("u", 1)).message(); }, noBody.dump(),
       "$.result.workout_template_body"},
      {[](IWorkoutRepository& r) { return outcomeOf(r.getWorkoutFromAttributes({})).message(); }, nullExerciseId.dump(),
       "$.result.workout_template_body.workout_blocks[0].exercises[0].exercise_id"},
      {[](IWorkoutRepository& r) { return outcomeOf(r.getWorkout("u", 1)).message(); }, "null", "$.result"},
      {[](IWorkoutRepository& r) { return outcomeOf(r.getPregeneratedWorkouts()).message(); }, "null", "$.result"},
      {[](IWorkoutRepository& r) { return outcomeOf(r.getPregeneratedWorkouts()).message(); },
       R"([{"id":1,"name":"A","num_exercises":3,"modality":"Core","duration":5,"equipment_needed":["4"]}])",
       "$.result[0].equipment_needed[0]"},
      {[](IWorkoutRepository& r) { return outcomeOf(r.fetchEquipment()).message(); }, R"({"id":1,"label":"Mat"})",
       "$.result"},
      {[](IWorkoutRepository& r) { return outcomeOf(r.fetchEquipment()).message(); },
       R"([{"id":1,"label":"Mat"},{"id":2}])", "$.result[1].label"},
      {[](IWorkoutRepository& r) { return outcomeOf(r.fetchTemplateAttributes()).message(); },
       R"({"modality":[],"duration":[],"area_of_body":[]})", "$.result.Modality"},
  };
  for (const auto& c : cases) {
    succeed(c.result);
    const std::string message = c.run(*repository());
    EXPECT_TRUE(message.starts_with("Exception: ")) << message;
    // The path is looked for anywhere in the message, so the wording round it may change without
    // breaking the test.
    EXPECT_NE(message.find(c.path), std::string::npos) << c.result << " -> " << message;
  }
}

}  // namespace
}  // namespace zolt
