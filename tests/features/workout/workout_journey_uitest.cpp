/*
 * Runs the real host program through scripted journeys against a backend process and judges each
 * run by its exit code, with the transcript as the failure message. Where a journey needs names or
 * counts, the test first asks the same backend over HTTP and builds the steps from the answer, so
 * the expected texts follow the backend's data. One test also reads the backend's request log
 * after the run, and another plants a fault before it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/dev_backend_process.h"
#include "support/host_script.h"
#include "support/journey_steps.h"
#include "support/loopback_http.h"
#include "support/test_paths.h"
#include "utils/helpers.h"

namespace zolt {
namespace {

using nlohmann::json;

const json kCategories = json::parse(R"([{"name":"Mobility","tags":["mobility"]},{"name":"Core","tags":["core"]}])");

// Adds up the exercise entries of the blocks: blocks with 3 and 2 entries give 5. An exercise
// listed in two blocks counts twice, and a block's repetitions are not multiplied in. The workout
// must have these keys, since operator[] on a const json does not create missing ones.
std::size_t exerciseSlots(const json& workout) {
  std::size_t count = 0;
  for (const auto& block : workout["workout_template_body"]["workout_blocks"]) count += block["exercises"].size();
  return count;
}

class WorkoutJourneyTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so each test gets its own backend process,
  // and a fault planted in one does not reach the next.
  DevBackendProcess backend{devBackendExe()};
};

TEST_F(WorkoutJourneyTest, SessionBuilderToOverviewAndBackWithEveryTileClosed) {
  ASSERT_TRUE(backend.started());
  // The workout the module should be given for these answers.
  const json generated = loopbackGet(backend.baseUrl() + kStrengthSessionPath);
  // Checked before the result is read, so that a refused generation stops here with the backend's
  // answer.
  ASSERT_TRUE(generated["success"].get<bool>()) << generated.dump();
  // The page shows the name in title case, so the text to wait for has to be converted in the same
  // way.
  const std::string name = toTitleCase(generated["result"]["workout_template_body"]["workout_name"].get<std::string>());
  const std::string exercises = std::to_string(exerciseSlots(generated["result"])) + " exercises";

  // The answers of strengthSessionAnswers(), with checks between them.
  JourneySteps steps = openFromDashboard(backend.baseUrl(), "Session Builder");
  steps.push_back({{"expectRoute", "/workout"}});
  append(steps, pickInTile("Time", {"20 min"}));
  append(steps, pickInTile("Equipment", {"Dumbbells", "Yoga Mat"}));
  steps.push_back({{"expectNoText", "Select the length of your session:"}});  // opening a tile closed the other
  append(steps, pickInTile("Body Area", {"Full Body"}));
  // The last tile picked stays open, which is the state the screenshot below captures.
  append(steps, pickInTile("Focus", {"Strength"}));
  // Waiting for the name, for up to 8 s, is what tells that loading has ended; the overview's
  // route is checked after it. The three expectNoText steps at the end hold the prompts of tiles
  // opened earlier: after the back, none of them may show, so the tiles have to come back closed.
  const JourneySteps buildAndBack{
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
  append(steps, buildAndBack);
  const HostScriptRun run = runHostScript(hostExe(), steps);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

TEST_F(WorkoutJourneyTest, HostCategoriesToARecommendedWorkoutAndItsOverview) {
  ASSERT_TRUE(backend.started());
  const json recommended = loopbackGet(backend.baseUrl() + "/api/v1/workout_templates/list?tags=recommended");
  // An empty list stops the test here, because its first element is read next.
  ASSERT_FALSE(recommended["result"].empty()) << recommended.dump();
  // A reference into recommended, which therefore has to stay alive until the script has been
  // built.
  const json& first = recommended["result"][0];
  const json generated = loopbackGet(backend.baseUrl() + "/api/v1/workout_templates/" +
                                     std::to_string(first["id"].get<int>()) + "/generate_workout?user_id=demo-user");
  // Two names are in play: the card is tapped by the template's name, while the overview is
  // recognised by the generated workout's name in title case.
  const std::string name = toTitleCase(generated["result"]["workout_template_body"]["workout_name"].get<std::string>());
  // Forms the label "Video of ..." of the first exercise in the first block, used to open its
  // video.
  const std::string firstExercise = generated["result"]["workout_template_body"]["workout_blocks"][0]["exercises"][0]
                                             ["exercise_data"]["name"]
                                                 .get<std::string>();

  // The video is opened twice, to close it once by its button and once by the system back. After
  // that back the route must still be the overview, and only the next back may return to the list.
  // If the first one did both, the route check between them would fail.
  const HostScriptRun run =
      runHostScript(hostExe(), {devConfigStep(backend.baseUrl(), "minis", {{"workout_categories", kCategories}}),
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
                                // The system back closes the video as its button does, and only the video.
                                {{"tap", "Video of " + firstExercise}},
                                {{"waitText", "Close video"}},
                                {{"back", true}},
                                {{"expectRoute", "/buildr-session-overview"}},
                                {{"expectNoText", "Close video"}},
                                {{"back", true}},
                                {{"expectRoute", "/minis"}},
                                {{"waitText", "RECOMMENDED FOR YOU"}},
                                // Only in the last category's row, below the fold: scrolled to, then opened.
                                {{"tap", "Core Burner"}},
                                {{"expectRoute", "/buildr-session-loading"}}});
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

// A recommended workout that no category row shows: only its card can open it, so a card that
// does not answer taps cannot hide behind a row's tile of the same name.
TEST_F(WorkoutJourneyTest, ARecommendedWorkoutInNoCategoryRowOpensFromItsCard) {
  ASSERT_TRUE(backend.started());
  const json categories =
      json::parse(R"([{"name":"Mobility","tags":["mobility"]},{"name":"Strength","tags":["strength"]}])");
  // The tags of the categories given to the host, gathered in one set for the lookup below.
  std::set<std::string> categoryTags;
  for (const auto& category : categories) {
    for (const auto& tag : category["tags"]) categoryTags.insert(tag.get<std::string>());
  }
  std::vector<json> onlyRecommended;
  // Kept in a local: a range-for does not keep the temporaries of its range alive.
  const json recommended = loopbackGet(backend.baseUrl() + "/api/v1/workout_templates/list?tags=recommended");
  for (const auto& workout : recommended["result"]) {
    bool inARow = false;
    // One shared tag is enough to put a workout in a row: with these categories, a workout tagged
    // "recommended" and "mobility" is in one, and a workout tagged only "recommended" is not.
    for (const auto& tag : workout["tags"]) inARow = inARow || categoryTags.count(tag.get<std::string>()) > 0;
    if (!inARow) onlyRecommended.push_back(workout);
  }
  // An assertion that ends the test, since elements 0 and 1 are read below.
  ASSERT_GE(onlyRecommended.size(), 2u) << "the fixture needs two recommended workouts outside the categories";

  JourneySteps steps{devConfigStep(backend.baseUrl(), "minis", {{"workout_categories", categories}}),
                     {{"waitText", "RECOMMENDED FOR YOU"}},
                     {{"waitText", "MOBILITY"}}};
  // Both cards are opened in one run of the host. Each pass ends with a back to the list, which is
  // where the next pass expects to start.
  for (const auto& workout : {onlyRecommended[0], onlyRecommended[1]}) {
    const std::string name = workout["name"].get<std::string>();
    append(steps, {{{"expectRoute", "/minis"}},
                   {{"tap", name}},
                   {{"expectRoute", "/buildr-session-loading"}},
                   {{"waitText", "GET STARTED"}, {"timeoutMs", 8000}},
                   {{"back", true}},
                   {{"waitText", "RECOMMENDED FOR YOU"}}});
  }
  const HostScriptRun run = runHostScript(hostExe(), steps);
  ASSERT_EQ(run.exitCode, 0) << run.transcript();

  // Each tap asked the backend for a workout made from that card's template, for this user.
  std::vector<std::string> generated;
  // Read after the host has ended, so the log holds the requests of both taps.
  const json requests = loopbackGet(backend.baseUrl() + "/__requests");
  for (const auto& request : requests) {
    const std::string path = request["path"].get<std::string>();
    // The builder's path ends in generate_workout_from_attributes and so contains the first text
    // as well; the second condition leaves it out. The list request made by this test has neither
    // text and is skipped too.
    if (path.find("/generate_workout") == std::string::npos || path.find("attributes") != std::string::npos) continue;
    // The log keeps the query apart from the path, so the user is checked here and the paths can
    // be compared without it.
    EXPECT_EQ(request["query"]["user_id"], "demo-user") << request.dump();
    generated.push_back(path);
  }
  const auto generationOf = [](const json& workout) {
    return "/api/v1/workout_templates/" + std::to_string(workout["id"].get<int>()) + "/generate_workout";
  };
  // Comparing whole vectors checks order and number as well: a second request for the same card
  // would fail just like a wrong id.
  EXPECT_EQ(generated, (std::vector<std::string>{generationOf(onlyRecommended[0]), generationOf(onlyRecommended[1])}));
}

TEST_F(WorkoutJourneyTest, AFailedGenerationSaysSoAndGoBackReturnsToTheBuilder) {
  ASSERT_TRUE(backend.started());
  // Planted before the host starts, so that its first generation request already meets the fault.
  // The path is the one for the builder's answers, not the one for a single template.
  loopbackPost(backend.baseUrl() + "/__faults",
               json{{"path", "/api/v1/workout_templates/generate_workout_from_attributes"}, {"success", false}});
  JourneySteps steps{devConfigStep(backend.baseUrl(), "workout")};
  // Only time and equipment are picked. The body area and the focus stay unanswered, and BUILD
  // SESSION is still expected to send the request.
  append(steps, pickInTile("Time", {"5 min"}));
  append(steps, pickInTile("Equipment", {"Dumbbells", "Kettlebell", "Bench"}));
  // The message may take as long as a successful generation does in the other journeys, hence the
  // same 8 s limit. GO BACK is the page's own button, not the system back used elsewhere.
  append(steps, {{{"tap", "BUILD SESSION"}},
                 {{"waitText", "Workout not found with attributes selected"}, {"timeoutMs", 8000}},
                 {{"tap", "GO BACK"}},
                 {{"expectRoute", "/workout"}}});
  const HostScriptRun run = runHostScript(hostExe(), steps);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

}  // namespace
}  // namespace zolt
