/*
 * Runs the host program against a development backend and walks through the prescription pages as
 * a user would. Each test first makes sure the backend is up, then builds a list of JSON steps
 * (taps, waits, route checks), hands it to the host and judges the run by its exit code and
 * transcript. Where exercise names are needed, they are asked of the backend beforehand, so the
 * steps do not depend on fixed names.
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

class PrescriptionsJourneyTest : public ::testing::Test {
 protected:
  // The names of the walkthrough's sequence, as the list shows them.
  std::vector<std::string> sequence() {
    // Uses the same endpoint and equipment flag as the repository, so the names come in the order
    // the walkthrough will follow. The exercise key is spelled as the backend sends it.
    const json segments = loopbackGet(backend.baseUrl() +
                                      "/api/v1/body_segments/body_segment_exercises?user_id=demo-user&"
                                      "exclude_all_equipment=true");
    std::vector<std::string> names;
    for (const auto& segment : segments["result"])
      for (const auto& exercise : segment["prescribed_execises"]) names.push_back(exercise["name"].get<std::string>());
    return names;
  }

  // GoogleTest builds a new fixture for each test, so each one gets its own backend process and a
  // fault set in one does not carry over to the next.
  DevBackendProcess backend{devBackendExe()};
};

TEST_F(PrescriptionsJourneyTest, ACardOpensTheWalkthroughWhichPreviewsAndRunsTheNextExercise) {
  ASSERT_TRUE(backend.started());
  const auto names = sequence();
  // The steps use the first two names, so a shorter sequence has to stop the test before they are
  // indexed.
  ASSERT_GE(names.size(), 2u);
  JourneySteps steps = openFromDashboard(backend.baseUrl(), "Prescriptions");
  // The heading tells the two views apart: "NEXT PRESCRIPTION" belongs to a preview, and its
  // absence shows that an exercise is running. Next from an exercise leads to the preview of the
  // following one, and Next on that preview starts it.
  const JourneySteps walkthrough{
      json{{"expectRoute", "/prescriptions"}},
      json{{"waitText", names[0]}},
      json{{"tap", names[0]}},
      json{{"expectRoute", "/prescription"}},
      json{{"waitText", "PRESCRIPTION"}},
      json{{"waitText", names[0]}},
      json{{"tap", "Next"}},
      json{{"waitText", "NEXT PRESCRIPTION"}},
      json{{"waitText", names[1]}},
      // The system back on a preview does what its back does: the exercise before, at once.
      json{{"back", true}},
      json{{"expectRoute", "/prescription"}},
      json{{"expectNoText", "NEXT PRESCRIPTION"}},
      json{{"waitText", names[0]}},
      json{{"tap", "Next"}},
      json{{"waitText", "NEXT PRESCRIPTION"}},
      json{{"waitText", names[1]}},
      json{{"tap", "Next"}},
      json{{"waitText", "PRESCRIPTION"}},
      json{{"waitText", names[1]}},
      json{{"expectNoText", "NEXT PRESCRIPTION"}},
      // The audio settings: the close button, then the system back, close them on the page.
      json{{"tap", "Audio settings"}},
      json{{"waitText", "Audio Settings"}},
      json{{"screenshot", "prescription-audio-settings.png"}},
      json{{"tap", "Close"}},
      json{{"expectNoText", "Audio Settings"}},
      json{{"tap", "Audio settings"}},
      json{{"waitText", "Audio Settings"}},
      json{{"back", true}},
      json{{"expectRoute", "/prescription"}},
      json{{"expectNoText", "Audio Settings"}},
      json{{"tap", "Back"}},
      json{{"expectRoute", "/prescriptions"}},
      json{{"back", true}},
      json{{"expectRoute", "/movement-health-dashboard"}},
      json{{"tap", "Close"}},
  };
  // The steps from the dashboard come first, because the walkthrough steps expect to begin on the
  // prescriptions list.
  append(steps, walkthrough);
  const HostScriptRun run = runHostScript(hostExe(), steps);
  // A failed run may lack the report read below, so the test stops here and prints the transcript.
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const auto reports = run.linesWith("receiveResult");
  // Closing the dashboard must produce a single result, and it reports one viewed exercise for
  // this journey.
  ASSERT_EQ(reports.size(), 1u) << run.transcript();
  EXPECT_EQ(reports[0]["receiveResult"]["exercisesViewed"], 1) << run.transcript();
}

// A double tap on the walkthrough's previous goes back to the exercise before; two single taps
// would restart the current one twice instead.
TEST_F(PrescriptionsJourneyTest, ADoubleTapOnPreviousGoesBackToTheExerciseBefore) {
  ASSERT_TRUE(backend.started());
  const auto names = sequence();
  ASSERT_GE(names.size(), 2u);
  // With equal names the waits below could not tell the first exercise from the second, and the
  // test would prove nothing.
  ASSERT_NE(names[0], names[1]);
  // Goes through the preview to the second exercise before the double tap, because Previous on a
  // preview would lead back with a single tap.
  const HostScriptRun run = runHostScript(
      hostExe(), {devConfigStep(backend.baseUrl(), "prescriptions"), json{{"waitText", names[0]}},
                      json{{"tap", names[0]}}, json{{"waitText", "PRESCRIPTION"}}, json{{"tap", "Next"}},
                      json{{"waitText", "NEXT PRESCRIPTION"}}, json{{"tap", "Next"}}, json{{"waitText", names[1]}},
                      json{{"expectNoText", "NEXT PRESCRIPTION"}}, json{{"doubleTap", "Previous"}},
                      json{{"waitText", names[0]}}, json{{"expectNoText", names[1]}}});
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

TEST_F(PrescriptionsJourneyTest, AUserWithoutPrescriptionsSeesTheEmptyView) {
  ASSERT_TRUE(backend.started());
  // The user id in the start configuration is replaced by one that has no prescriptions, which
  // leads to the empty view rather than an error.
  const json config = devConfigStep(backend.baseUrl(), "prescriptions", {{"userId", "user-without-prescriptions"}});
  const HostScriptRun run =
      runHostScript(hostExe(), {config, json{{"waitText", "You don’t have any prescriptions… yet!"}},
                                    json{{"waitText", "Complete your assessments to get exercises prescribed for you."}}});
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

TEST_F(PrescriptionsJourneyTest, AFaultOnTheSegmentsShowsTheErrorPage) {
  ASSERT_TRUE(backend.started());
  // The fault is set before the host starts, so the first request for the segments already gets
  // the 500.
  loopbackPost(backend.baseUrl() + "/__faults",
               json{{"path", "/api/v1/body_segments/body_segment_exercises"}, {"status", 500}});
  JourneySteps steps = openFromDashboard(backend.baseUrl(), "Prescriptions");
  // These shared steps check the error page and lead back to the dashboard, so the run also shows
  // that the user is not stuck there.
  append(steps, errorPageBackToDashboard());
  const HostScriptRun run = runHostScript(hostExe(), steps);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
}

}  // namespace
}  // namespace zolt
