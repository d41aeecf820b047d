#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dev_backend_process.h"
#include "support/host_script.h"
#include "support/loopback_http.h"
#include "utils/helpers.h"

namespace zolt {
namespace {

using nlohmann::json;

const json kCategories = json::parse(R"([{"name":"Mobility","tags":["mobility"]},{"name":"Core","tags":["core"]}])");

json configWithCategories(const std::string& baseUrl, const std::string& startingPage) {
  json step = devConfigStep(baseUrl, startingPage);
  step["config"]["workout_categories"] = kCategories;
  return step;
}

std::size_t exerciseSlots(const json& workout) {
  std::size_t count = 0;
  for (const auto& block : workout["workout_template_body"]["workout_blocks"]) count += block["exercises"].size();
  return count;
}

class WorkoutJourneyTest : public ::testing::Test {
 protected:
  DevBackendProcess backend{ZOLT_DEVBACKEND_EXE};
};

TEST_F(WorkoutJourneyTest, SessionBuilderToOverviewAndBackWithEveryTileClosed) {
  ASSERT_TRUE(backend.started());
  // The workout the module should be given for these answers.
  const json generated =
      loopbackGet(backend.baseUrl() +
                  "/api/v1/workout_templates/generate_workout_from_attributes?duration=20&area_of_body=Full%20Body&"
                  "modality=Strength&user_id=demo-user&available_equipment%5B1%5D=1&available_equipment%5B4%5D=4");
  ASSERT_TRUE(generated["success"].get<bool>()) << generated.dump();
  const std::string name = toTitleCase(generated["result"]["workout_template_body"]["workout_name"].get<std::string>());
  const std::string exercises = std::to_string(exerciseSlots(generated["result"])) + " exercises";

  const std::vector<json> steps{
      devConfigStep(backend.baseUrl(), "movement-health-dashboard"),
      {{"tap", "Session Builder"}},
      {{"expectRoute", "/workout"}},
      {{"tap", "Time"}},
      {{"wait", 300}},
      {{"tap", "20 min"}},
      {{"tap", "Equipment"}},
      {{"wait", 300}},
      {{"tap", "Dumbbells"}},
      {{"tap", "Yoga Mat"}},
      {{"expectNoText", "Select the length of your session:"}},  // opening a tile closed the other
      {{"tap", "Body Area"}},
      {{"wait", 300}},
      {{"tap", "Full Body"}},
      {{"tap", "Focus"}},
      {{"wait", 300}},
      {{"tap", "Strength"}},
      {{"screenshot", "builder-tile-open.png"}},
      {{"tap", "BUILD SESSION"}},
      {{"expectRoute", "/buildr-session-loading"}},
      {{"waitText", "building your session"}},
      {{"waitText", name}, {"timeoutMs", 8000}},
      {{"expectRoute", "/buildr-session-overview"}},
      {{"waitText", exercises}},
      {{"waitText", "GET STARTED"}},
      {{"back", true}},
      {{"expectRoute", "/workout"}},
      {{"waitText", "Session Builder"}},
      {{"expectNoText", "Select the length of your session:"}},
      {{"expectNoText", "Choose what area to work on this session:"}},
      {{"expectNoText", "Select the equipment available to you."}},
  };
  const HostScriptRun run = runHostScript(ZOLT_HOST_EXE, steps);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

TEST_F(WorkoutJourneyTest, HostCategoriesToARecommendedWorkoutAndItsOverview) {
  ASSERT_TRUE(backend.started());
  const json recommended = loopbackGet(backend.baseUrl() + "/api/v1/workout_templates/list?tags=recommended");
  ASSERT_FALSE(recommended["result"].empty()) << recommended.dump();
  const json& first = recommended["result"][0];
  const json generated = loopbackGet(backend.baseUrl() + "/api/v1/workout_templates/" +
                                     std::to_string(first["id"].get<int>()) + "/generate_workout?user_id=demo-user");
  const std::string name = toTitleCase(generated["result"]["workout_template_body"]["workout_name"].get<std::string>());
  const std::string firstExercise = generated["result"]["workout_template_body"]["workout_blocks"][0]["exercises"][0]
                                             ["exercise_data"]["name"]
                                                 .get<std::string>();

  const HostScriptRun run = runHostScript(
      ZOLT_HOST_EXE, {configWithCategories(backend.baseUrl(), "minis"),
                      {{"expectRoute", "/minis"}},
                      {{"waitText", "RECOMMENDED FOR YOU"}},
                      {{"waitText", "MOBILITY"}},
                      {{"tap", first["name"].get<std::string>()}},
                      {{"expectRoute", "/buildr-session-loading"}},
                      {{"waitText", name}, {"timeoutMs", 8000}},
                      {{"expectRoute", "/buildr-session-overview"}},
                      // The exercise rows and the video of one of them.
                      {{"tap", "Video of " + firstExercise}},
                      {{"tap", "Close video"}},
                      {{"expectNoText", "Close video"}},
                      {{"back", true}},
                      {{"expectRoute", "/minis"}},
                      {{"waitText", "RECOMMENDED FOR YOU"}},
                      // Only in the last category's row, below the fold: scrolled to, then opened.
                      {{"tap", "Core Burner"}},
                      {{"expectRoute", "/buildr-session-loading"}}});
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

TEST_F(WorkoutJourneyTest, AFailedGenerationSaysSoAndGoBackReturnsToTheBuilder) {
  ASSERT_TRUE(backend.started());
  loopbackPost(backend.baseUrl() + "/__faults",
               json{{"path", "/api/v1/workout_templates/generate_workout_from_attributes"}, {"success", false}});
  const HostScriptRun run =
      runHostScript(ZOLT_HOST_EXE, {devConfigStep(backend.baseUrl(), "workout"),
                                    {{"tap", "Time"}},
                                    {{"wait", 300}},
                                    {{"tap", "5 min"}},
                                    {{"tap", "Equipment"}},
                                    {{"wait", 300}},
                                    {{"tap", "Dumbbells"}},
                                    {{"tap", "Kettlebell"}},
                                    {{"tap", "Bench"}},
                                    {{"tap", "BUILD SESSION"}},
                                    {{"waitText", "Workout not found with attributes selected"}, {"timeoutMs", 8000}},
                                    {{"tap", "GO BACK"}},
                                    {{"expectRoute", "/workout"}}});
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

}  // namespace
}  // namespace zolt
