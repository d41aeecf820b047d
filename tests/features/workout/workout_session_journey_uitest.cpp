#include <gtest/gtest.h>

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

// The session's flat sequence: for each block, its exercises as often as it repeats; true where
// an exercise starts a new block (a phase screen comes before its preview).
std::vector<bool> blockStarts(const json& workout) {
  std::vector<bool> starts;
  std::string previous;
  bool first = true;
  for (const auto& block : workout["workout_template_body"]["workout_blocks"]) {
    for (int r = 0; r < block["number_of_repetitions"].get<int>(); ++r) {
      for (std::size_t e = 0; e < block["exercises"].size(); ++e) {
        const std::string name = block["block_name"].get<std::string>();
        starts.push_back(!first && name != previous);
        previous = name;
        first = false;
      }
    }
  }
  return starts;
}

// From the dashboard to the generated workout's overview, "GET STARTED", and into the first exercise.
JourneySteps toTheSession(const std::string& baseUrl) {
  JourneySteps steps = openFromDashboard(baseUrl, "Session Builder");
  append(steps, strengthSessionAnswers());
  append(steps, {{{"tap", "BUILD SESSION"}},
                 {{"waitText", "GET STARTED"}, {"timeoutMs", 8000}},
                 {{"tap", "GET STARTED"}},
                 {{"expectRoute", "/workout-session-screen"}}});
  append(steps, skipToNextExercise(true));
  return steps;
}

class WorkoutSessionJourneyTest : public ::testing::Test {
 protected:
  // Long exercises: nothing moves on by itself while the script taps.
  DevBackendProcess backend{devBackendExe(), {"--exercise-seconds", "60"}};
};

TEST_F(WorkoutSessionJourneyTest, PlayEveryControlAndFinish) {
  ASSERT_TRUE(backend.started());
  const json generated = loopbackGet(backend.baseUrl() + kStrengthSessionPath);
  ASSERT_TRUE(generated["success"].get<bool>()) << generated.dump();
  const std::vector<bool> starts = blockStarts(generated["result"]);
  ASSERT_GE(starts.size(), 2u);
  const std::string total = std::to_string(starts.size());

  JourneySteps steps = toTheSession(backend.baseUrl());
  const JourneySteps controls{
      {{"waitText", "Move 1 of " + total}},
      {{"wait", 1200}},  // past the countdown's first tick: the exercise runs
      {{"tap", "Pause"}},
      {{"tap", "Play"}},
      {{"wait", 1100}},
      {{"tap", "Instructions"}},
      {{"wait", 600}},
      {{"tap", "Instructions"}},
      {{"wait", 600}},
      {{"tap", "Audio settings"}},
      {{"waitText", "Audio Settings"}},
      {{"tap", "Timing Cues"}},
      {{"screenshot", "session-audio-settings.png"}},
      {{"tap", "CONFIRM"}},
      {{"expectNoText", "Audio Settings"}},
      // The system back on either dialog does what its close button does; the session stays.
      {{"tap", "Audio settings"}},
      {{"waitText", "Audio Settings"}},
      {{"back", true}},
      {{"expectRoute", "/workout-session-screen"}},
      {{"expectNoText", "Audio Settings"}},
      {{"tap", "Back"}},
      {{"waitText", "Leave without finishing?"}},
      {{"back", true}},
      {{"expectRoute", "/workout-session-screen"}},
      {{"expectNoText", "Leave without finishing?"}},
      {{"tap", "Back"}},
      {{"waitText", "Leave without finishing?"}},
      {{"screenshot", "session-leave-dialog.png"}},
      {{"tap", "STAY AND FINISH"}},
      {{"expectNoText", "Leave without finishing?"}},
      {{"doubleTap", "Previous"}},  // on the first exercise: no double-tap action
      {{"waitText", "Move 1 of " + total}},
  };
  append(steps, controls);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    steps.push_back({{"tap", "Next"}});
    append(steps, skipToNextExercise(starts[i]));
    const std::string move = i + 1 == starts.size() ? "Last move" : "Move " + std::to_string(i + 1) + " of " + total;
    steps.push_back({{"waitText", move}});
  }
  steps.push_back({{"tap", "Next"}});
  steps.push_back({{"waitText", "Complete"}});
  steps.push_back({{"tap", "Close"}});

  const HostScriptRun run = runHostScript(hostExe(), steps);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  const auto reports = run.linesWith("receiveResult");
  ASSERT_EQ(reports.size(), 1u) << run.transcript();
  EXPECT_EQ(reports[0]["receiveResult"]["workoutsStarted"], 1);
  EXPECT_EQ(reports[0]["receiveResult"]["workoutsCompleted"], 1);
  EXPECT_EQ(run.linesWith("closed").size(), 1u);
}

TEST_F(WorkoutSessionJourneyTest, LeaveAnywayMidSessionCountsNoCompletion) {
  ASSERT_TRUE(backend.started());
  JourneySteps steps = toTheSession(backend.baseUrl());
  steps.push_back({{"waitText", "Audio settings"}});
  append(steps, leaveSessionAnyway());
  const HostScriptRun run = runHostScript(hostExe(), steps);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  const auto reports = run.linesWith("receiveResult");
  ASSERT_EQ(reports.size(), 1u) << run.transcript();
  EXPECT_EQ(reports[0]["receiveResult"]["workoutsStarted"], 1);
  EXPECT_EQ(reports[0]["receiveResult"]["workoutsCompleted"], 0);
}

// The phone locks mid-exercise and comes back: the exercise waits, showing "Play", and runs on
// when tapped. The screen is kept on from the session's start until it is left.
TEST_F(WorkoutSessionJourneyTest, AwayAndBackLeavesTheExercisePausedAndTheScreenHeldUntilLeaving) {
  ASSERT_TRUE(backend.started());
  JourneySteps steps = toTheSession(backend.baseUrl());
  const JourneySteps away{
      {{"waitText", "Audio settings"}},
      {{"wait", 1200}},
      {{"appState", "inactive"}},
      {{"appState", "suspended"}},
      {{"wait", 1500}},
      {{"appState", "active"}},
      {{"tap", "Play"}},
      {{"wait", 500}},
  };
  append(steps, away);
  append(steps, leaveSessionAnyway());
  const HostScriptRun run = runHostScript(hostExe(), steps, {}, 120000, {"--trace"});
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  std::vector<bool> held;
  for (const auto& line : run.linesWith("trace"))
    if (line["trace"] == "wakeLock") held.push_back(line["held"].get<bool>());
  EXPECT_EQ(held, (std::vector<bool>{true, false})) << run.transcript();
}

// Six-second exercises: the session moves on by itself while the script waits.
class ShortWorkoutSessionJourneyTest : public ::testing::Test {
 protected:
  DevBackendProcess backend{devBackendExe(), {"--exercise-seconds", "6"}};

  // The states of the trace with their times.
  static std::vector<std::pair<long long, std::string>> states(const HostScriptRun& run) {
    std::vector<std::pair<long long, std::string>> out;
    for (const auto& line : run.linesWith("trace"))
      if (line["trace"] == "state") out.emplace_back(line["t"].get<long long>(), line["state"].get<std::string>());
    return out;
  }
};

// A dialog belongs to the exercise it was opened over: when the exercise ends under it, it closes,
// and no late tap can hold the preview or phase that follows.
TEST_F(ShortWorkoutSessionJourneyTest, DialogsCloseWhenTheExerciseEndsUnderThemAndTheSessionGoesOn) {
  ASSERT_TRUE(backend.started());
  const json generated = loopbackGet(backend.baseUrl() + kStrengthSessionPath);
  ASSERT_TRUE(generated["success"].get<bool>()) << generated.dump();
  const std::vector<bool> starts = blockStarts(generated["result"]);
  ASSERT_GE(starts.size(), 3u);
  const std::string total = std::to_string(starts.size());

  JourneySteps steps = toTheSession(backend.baseUrl());
  const JourneySteps dialogs{
      {{"waitText", "Move 1 of " + total}},
      {{"wait", 1200}},  // past the countdown's first tick: the exercise runs
      {{"tap", "Pause"}},
      {{"tap", "Back"}},  // resumes the paused exercise behind the leave dialog
      {{"waitText", "Leave without finishing?"}},
      {{"wait", 7000}},  // the exercise ends under the dialog
      {{"expectNoText", "Leave without finishing?"}},
      {{"waitText", "Move 2 of " + total}, {"timeoutMs", 12000}},
      {{"tap", "Audio settings"}},  // in the exercise's first second: nothing pauses
      {{"waitText", "Audio Settings"}},
      {{"wait", 7000}},
      {{"expectNoText", "Audio Settings"}},
      {{"waitText", starts.size() == 3 ? std::string("Last move") : "Move 3 of " + total}, {"timeoutMs", 12000}},
  };
  append(steps, dialogs);
  append(steps, leaveSessionAnyway());
  const HostScriptRun run = runHostScript(hostExe(), steps, {}, 120000, {"--trace"});
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  // Every phase and preview lasts its five seconds: none was held by a dialog.
  const auto seen = states(run);
  for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
    if (seen[i].second == "showPhase" || seen[i].second == "comingUp") {
      EXPECT_LE(seen[i + 1].first - seen[i].first, 5300) << seen[i].second << " at " << seen[i].first;
    }
  }
}

// The system back asks before it leaves a running workout, as the screen's back does; back again
// closes the question as its close button does, and the exercise runs on.
TEST_F(ShortWorkoutSessionJourneyTest, SystemBackOnTheExerciseAsksBeforeLeaving) {
  ASSERT_TRUE(backend.started());
  JourneySteps steps = toTheSession(backend.baseUrl());
  const JourneySteps back{
      {{"waitText", "Audio settings"}},
      {{"wait", 1200}},
      {{"back", true}},
      {{"waitText", "Leave without finishing?"}},
      {{"expectRoute", "/workout-session-screen"}},
      {{"back", true}},
      {{"expectNoText", "Leave without finishing?"}},
      {{"tap", "Pause"}},  // running again: the button offers to pause
      {{"back", true}},
      {{"tap", "LEAVE ANYWAY"}},
  };
  append(steps, back);
  const HostScriptRun run = runHostScript(hostExe(), steps, {}, 120000, {"--trace"});
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  const auto reports = run.linesWith("receiveResult");
  ASSERT_EQ(reports.size(), 1u) << run.transcript();
  EXPECT_EQ(reports[0]["receiveResult"]["workoutsCompleted"], 0);
}

}  // namespace
}  // namespace zolt
