#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/dev_backend_process.h"
#include "support/host_script.h"
#include "support/journey_steps.h"
#include "support/loopback_http.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

using nlohmann::json;

// Through zolt-host against the dev backend, each with a user of its own who starts with nothing
// done, so the counts start at 0.
class AssessmentsJourneyTest : public ::testing::Test {
 protected:
  json configFor(const std::string& user, const std::string& startingPage, std::optional<int> assessmentId = {}) {
    json extra{{"userId", user}};
    if (assessmentId) extra["assessmentId"] = *assessmentId;
    return devConfigStep(backend.baseUrl(), startingPage, extra);
  }
  // What the backend stored for the user, by assessment id: "v", or "left/right" for both sides.
  std::map<int, std::string> storedValues(const std::string& user) {
    std::map<int, std::string> stored;
    const json values = loopbackGet(backend.baseUrl() + "/api/v1/assessment_values?user_id=" + user);
    for (const auto& v : values["result"]) {
      stored[v["assessment_id"].get<int>()] = v["value"].is_string() ? v["value"].get<std::string>() : "null";
    }
    return stored;
  }
  // The ids of the assessments submitted, in the order the backend received them.
  std::vector<std::string> submissionOrder() {
    std::vector<std::string> ids;
    for (const auto& r : loopbackGet(backend.baseUrl() + "/__requests")) {
      if (r["method"] != "POST" || r["path"] != "/api/v1/assessment_values") continue;
      // Kept in a local: a range-for does not keep the temporaries of its range alive.
      const json body = json::parse(r["body"].get<std::string>());
      for (const auto& [id, value] : body[0]["assessment_values"].items()) ids.push_back(id);
    }
    return ids;
  }

  DevBackendProcess backend{devBackendExe()};
};

// From the list: open the assessment and go on to its confirm screen.
void openAndInputScore(std::vector<json>& steps, const std::string& label) {
  append(steps, {json{{"tap", label}}, json{{"waitText", "INPUT SCORE"}}, json{{"tap", "INPUT SCORE"}},
                 json{{"expectRoute", "/assessment-confirm-screen"}}});
}

void confirmAndComplete(std::vector<json>& steps) {
  append(steps, {json{{"tap", "CONFIRM"}}, json{{"waitText", "Complete"}}});
}

// Left side, "Switch sides", "Go ahead", right side.
void bothSides(std::vector<json>& steps, const json& left, const json& right) {
  steps.push_back(left);
  append(steps, {json{{"tap", "CONFIRM"}}, json{{"waitText", "Switch sides"}}, json{{"tap", "Go ahead"}},
                 json{{"expectNoText", "Switch sides"}}});
  steps.push_back(right);
}

json slide(double to) { return json{{"slide", json{{"name", "scoreSlider"}}}, {"to", to}, {"timeoutMs", 20000}}; }

TEST_F(AssessmentsJourneyTest, EachOfTheFourInputsScoredThenSeeAllCountsThem) {
  ASSERT_TRUE(backend.started());
  const std::string user = "journey-four";
  std::vector<json> steps{configFor(user, "assessments"), json{{"waitText", "0/9 complete"}, {"timeoutMs", 10000}}};

  // Video slider, one side.
  openAndInputScore(steps, "Deep Squat");
  append(steps, {json{{"waitText", "How deep did you get?"}}, slide(1.0)});
  confirmAndComplete(steps);
  // The system back under a dialog that only its buttons close: the page and the dialog stay.
  append(steps,
         {json{{"back", true}}, json{{"expectRoute", "/assessment-confirm-screen"}}, json{{"waitText", "Complete"}}});
  append(steps, {json{{"tap", "SEE ALL"}}, json{{"expectRoute", "/assessments"}}, json{{"waitText", "1/9 complete"}}});

  // Multiple choice, one side.
  openAndInputScore(steps, "Toe Touch");
  steps.push_back(json{{"tap", "Fingertips touch the toes"}});
  confirmAndComplete(steps);
  append(steps, {json{{"tap", "SEE ALL"}}, json{{"waitText", "2/9 complete"}}});

  // Drop-down on both sides; "Go back" from "Switch sides" starts the left side again.
  openAndInputScore(steps, "Single Leg Balance");
  append(steps, {json{{"waitText", "How long did you hold the balance? Left Side"}}, json{{"tap", "10 to 20 seconds"}},
                 json{{"tap", "CONFIRM"}}, json{{"waitText", "Switch sides"}},
                 json{{"waitText", "How long did you hold the balance? Right Side"}}, json{{"back", true}},
                 json{{"expectRoute", "/assessment-confirm-screen"}}, json{{"waitText", "Switch sides"}},
                 json{{"tap", "Go back"}}, json{{"expectNoText", "Switch sides"}},
                 json{{"waitText", "How long did you hold the balance? Left Side"}}});
  bothSides(steps, json{{"tap", "20 to 30 seconds"}}, json{{"tap", "More than 30 seconds, steady"}});
  // The right side's pick cleared and made again: "Switch sides" is not asked a second time.
  append(steps, {json{{"tap", "More than 30 seconds, steady"}}, json{{"expectNoText", "Switch sides"}},
                 json{{"tap", "More than 30 seconds, steady"}}});
  confirmAndComplete(steps);
  append(steps, {json{{"tap", "SEE ALL"}}, json{{"waitText", "3/9 complete"}}});

  // Discrete slider on both sides: four values, 0 to 3.
  openAndInputScore(steps, "Shoulder Flexion");
  bothSides(steps, slide(2.0 / 3.0), slide(1.0));
  confirmAndComplete(steps);
  append(steps, {json{{"tap", "SEE ALL"}}, json{{"waitText", "4/9 complete"}}});

  const HostScriptRun run = runHostScript(hostExe(), steps);
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const auto stored = storedValues(user);
  EXPECT_EQ(stored.at(1), "1.0");
  EXPECT_EQ(stored.at(5), "2");
  EXPECT_EQ(stored.at(4), "2/3");
  EXPECT_EQ(stored.at(2), "2/3");
  EXPECT_EQ(submissionOrder(), (std::vector<std::string>{"1", "5", "4", "2"})) << "one submission each, no more";
}

TEST_F(AssessmentsJourneyTest, APrimaryIsTakenSubAssessmentBySubAssessmentInOrderThenTheNextEntry) {
  ASSERT_TRUE(backend.started());
  std::vector<json> steps{configFor("journey-chain", "assessments"), json{{"waitText", "0/9 complete"}}};
  // Stored 31, 32, 33 with the orders 2, 1, 3: the preview offers the one with order 1.
  append(steps, {json{{"tap", "Hip Mobility Screen"}}, json{{"waitText", "Hip Internal Rotation"}},
                 json{{"tap", "INPUT SCORE"}}, json{{"waitText", "How far did your foot swing out? Left Side"}}});
  bothSides(steps, json{{"tap", "20 to 35 degrees"}}, json{{"tap", "More than 35 degrees"}});
  confirmAndComplete(steps);
  append(steps, {json{{"tap", "Next assessment"}},
                 json{{"waitText", "How far did your knee come towards your chest? Left Side"}}});
  bothSides(steps, json{{"tap", "Thigh reaches vertical"}}, json{{"tap", "Thigh passes vertical"}});
  confirmAndComplete(steps);
  append(steps,
         {json{{"tap", "Next assessment"}}, json{{"waitText", "Where did the hanging thigh rest?"}}, slide(1.0 / 3.0)});
  confirmAndComplete(steps);
  append(steps, {json{{"expectNoText", "NEXT ASSESSMENT"}}, json{{"tap", "Do another assessment"}},
                 json{{"expectRoute", "/assessment/4"}}, json{{"waitText", "Single Leg Balance"}},
                 // The preview of the next entry took the confirm screen's place, above the first preview.
                 json{{"back", true}}, json{{"expectRoute", "/assessment/3"}}, json{{"back", true}},
                 json{{"expectRoute", "/assessments"}}, json{{"waitText", "0/9 complete"}}});

  const HostScriptRun run = runHostScript(hostExe(), steps);
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  EXPECT_EQ(submissionOrder(), (std::vector<std::string>{"32", "31", "33"}));
  const auto stored = storedValues("journey-chain");
  EXPECT_EQ(stored.at(33), "1");
  EXPECT_EQ(stored.count(3), 0u) << "a primary is never submitted itself";
}

TEST_F(AssessmentsJourneyTest, StartedOnOneAssessmentGoBackLeavesAndTheReportCountsTheSubmission) {
  ASSERT_TRUE(backend.started());
  std::vector<json> steps{configFor("journey-single", "assessment", 5), json{{"expectRoute", "/assessment/5"}},
                          json{{"waitText", "Toe Touch"}}, json{{"tap", "INPUT SCORE"}},
                          json{{"tap", "Palms flat on the floor"}}};
  confirmAndComplete(steps);
  append(steps, {json{{"expectNoText", "SEE ALL"}}, json{{"tap", "GO BACK"}}, json{{"wait", 2000}}});

  const HostScriptRun run = runHostScript(hostExe(), steps);
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const auto reports = run.linesWith("receiveResult");
  ASSERT_EQ(reports.size(), 1u) << run.transcript();
  EXPECT_EQ(reports[0]["receiveResult"].dump(),
            R"({"assessmentsStarted":0,"assessmentsSubmitted":1,"exercisesViewed":0,"workoutsStarted":0,)"
            R"("workoutsCompleted":0})");
  EXPECT_EQ(run.linesWith("closed").size(), 1u) << run.transcript();
  EXPECT_EQ(storedValues("journey-single").at(5), "3");
}

TEST_F(AssessmentsJourneyTest, ARefusedSubmissionShowsErrorClearsTheValuesAndStillCounts) {
  ASSERT_TRUE(backend.started());
  loopbackPost(backend.baseUrl() + "/__faults",
               json{{"path", "/api/v1/assessment_values"}, {"method", "POST"}, {"status", 500}});
  std::vector<json> steps{configFor("journey-fault", "assessment", 4), json{{"waitText", "Single Leg Balance"}},
                          json{{"tap", "INPUT SCORE"}}};
  bothSides(steps, json{{"tap", "10 to 20 seconds"}}, json{{"tap", "20 to 30 seconds"}});
  append(steps, {json{{"tap", "CONFIRM"}}, json{{"waitText", "Error"}}, json{{"expectNoText", "Complete"}},
                 json{{"tap", "Close"}}, json{{"expectNoText", "Error"}},
                 json{{"waitText", "How long did you hold the balance? Left Side"}}});
  // Refused again; this time the system back closes "Error" as "Close" does, and only that.
  bothSides(steps, json{{"tap", "10 to 20 seconds"}}, json{{"tap", "20 to 30 seconds"}});
  append(steps, {json{{"tap", "CONFIRM"}}, json{{"waitText", "Error"}}, json{{"back", true}},
                 json{{"expectRoute", "/assessment-confirm-screen"}}, json{{"expectNoText", "Error"}},
                 json{{"waitText", "How long did you hold the balance? Left Side"}}, json{{"back", true}},
                 json{{"expectRoute", "/assessment/4"}}, json{{"back", true}}});

  const HostScriptRun run = runHostScript(hostExe(), steps);
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const auto reports = run.linesWith("receiveResult");
  ASSERT_EQ(reports.size(), 1u) << run.transcript();
  EXPECT_EQ(reports[0]["receiveResult"]["assessmentsSubmitted"], 2);
  EXPECT_EQ(submissionOrder().size(), 2u);
}

}  // namespace
}  // namespace zolt
