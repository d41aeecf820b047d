/*
 * Drives the real host program through the health score page with scripted steps, against a
 * development backend started for the test. A test first reads from the backend or plants a fault
 * in it, then builds the step list, runs the host once and judges the exit code and transcript.
 * The last test checks the script language itself, by expecting a run to fail.
 */
#include <gtest/gtest.h>

#include "support/dev_backend_process.h"
#include "support/host_script.h"
#include "support/journey_steps.h"
#include "support/loopback_http.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

using nlohmann::json;

class HealthScoreJourneyTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so a fault planted in one test's backend does
  // not carry over to the next test.
  DevBackendProcess backend{devBackendExe()};
};

TEST_F(HealthScoreJourneyTest, ScoreThreeRowsSeeAllSeeLessAndBack) {
  ASSERT_TRUE(backend.started());
  // The expected texts come from the backend that the page will use, so the test does not depend
  // on particular demo scores or labels.
  const json score = loopbackGet(backend.baseUrl() + "/api/v1/movement_health/score?user_id=demo-user");
  const json flags = loopbackGet(backend.baseUrl() + "/api/v1/body_segments/user_body_flags?user_id=demo-user");
  // With four flags or fewer there would be no SEE ALL to tap. The check also guards the use of
  // labels[3] below.
  ASSERT_TRUE(flags["result"].is_array() && flags["result"].size() > 4) << flags.dump();
  const std::string scoreText = std::to_string(score["result"]["movement_health_score"].get<int>());
  std::vector<std::string> labels;
  for (const auto& flag : flags["result"]) labels.push_back(flag["label"].get<std::string>());

  JourneySteps steps = openFromDashboard(backend.baseUrl(), "zolt Health Score");
  append(steps, {{{"expectRoute", "/health-score"}}, {{"waitText", scoreText}}, {{"waitText", "/100"}}});
  // The short list shows the first three labels; the fourth must be absent until SEE ALL is
  // tapped.
  for (std::size_t i = 0; i < 3; ++i) steps.push_back(json{{"waitText", labels[i]}});
  steps.push_back(json{{"expectNoText", labels[3]}});
  steps.push_back(json{{"tap", "SEE ALL"}});
  // Absence is checked once the page has settled, after the animated change of layout.
  steps.push_back(json{{"expectNoText", "SEE ALL"}});
  for (const auto& label : labels) steps.push_back(json{{"waitText", label}});
  steps.push_back(json{{"waitText", "SEE LESS"}});
  steps.push_back(json{{"tap", "SEE LESS"}});
  steps.push_back(json{{"waitText", "SEE ALL"}});
  steps.push_back(json{{"back", true}});
  steps.push_back(json{{"expectRoute", "/movement-health-dashboard"}});
  const HostScriptRun run = runHostScript(hostExe(), steps);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

TEST_F(HealthScoreJourneyTest, AFailingScoreShowsTheErrorPageAndGoBackPops) {
  ASSERT_TRUE(backend.started());
  // The fault is planted before the host starts, so the page's first request for the score already
  // meets the 500.
  loopbackPost(backend.baseUrl() + "/__faults", json{{"path", "/api/v1/movement_health/score"}, {"status", 500}});
  JourneySteps steps = openFromDashboard(backend.baseUrl(), "zolt Health Score");
  append(steps, errorPageBackToDashboard());
  const HostScriptRun run = runHostScript(hostExe(), steps);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

// expectNoText looks only once the page has loaded: a score that arrives late still counts.
TEST_F(HealthScoreJourneyTest, ExpectNoTextFailsForTextThatTheLoadedPageShowsLate) {
  ASSERT_TRUE(backend.started());
  // For 800 ms the page has no "/100" to show. A check made at once would pass, so the failure
  // expected below proves that expectNoText waited for the load.
  loopbackPost(backend.baseUrl() + "/__faults", json{{"path", "/api/v1/movement_health/score"}, {"delay_ms", 800}});
  JourneySteps script = openFromDashboard(backend.baseUrl(), "zolt Health Score");
  script.push_back({{"expectNoText", "/100"}});
  const HostScriptRun run = runHostScript(hostExe(), script);
  EXPECT_EQ(run.exitCode, 1) << run.transcript();
  const auto steps = run.linesWith("step");
  // The failing check is the last of three reported steps. Stopping on a wrong count keeps the
  // index below within range.
  ASSERT_EQ(steps.size(), 3u) << run.transcript();
  EXPECT_EQ(steps[2]["ok"], false) << run.transcript();
  EXPECT_EQ(steps[2]["error"], "text is shown: /100") << run.transcript();
}

}  // namespace
}  // namespace zolt
