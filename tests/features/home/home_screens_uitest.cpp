/*
 * Runs the host program against a development backend to check how a user leaves the module and
 * moves between the dashboard and its pages. Each run is a list of scripted steps, and its
 * transcript holds the lines that the host reports, such as the result handed over and the
 * closing. Leaving from the first page closes the module, whereas going back from a page opened on
 * the dashboard must not.
 */
#include <gtest/gtest.h>

#include "support/dev_backend_process.h"
#include "support/host_script.h"
#include "support/journey_steps.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

using nlohmann::json;

// The dashboard's heading, shown only while the dashboard is the page on top.
constexpr const char* kDashboardTitle = "Movement\nHealth Dashboard";

class HomeScreensTest : public ::testing::Test {
 protected:
  DevBackendProcess backend{devBackendExe()};
};

// The close button, and the back key (Escape on the desktop) on the first page, both leave.
TEST_F(HomeScreensTest, LeavingTheDirectoryReportsZerosAndClosesTheModule) {
  ASSERT_TRUE(backend.started());
  // Each way of leaving gets a host run of its own, because the module is closed at the end of it.
  // Both runs share one backend.
  for (const json& leave : {json{{"tap", "Close"}}, json{{"back", true}}}) {
    const HostScriptRun run = runHostScript(
        hostExe(),
        {devConfigStep(backend.baseUrl()), json{{"waitText", "Test your moves"}}, json{{"expectRoute", "/"}}, leave});
    ASSERT_EQ(run.exitCode, 0) << run.transcript();
    const auto reports = run.linesWith("receiveResult");
    // Exactly one report is expected, and the stop here also protects the access to reports[0].
    ASSERT_EQ(reports.size(), 1u) << leave.dump() << run.transcript();
    // The comparison is made on the dumped text, so the names and order of the keys count as well
    // as the zeros.
    EXPECT_EQ(
        reports[0]["receiveResult"].dump(),
        R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0})");
    EXPECT_EQ(run.linesWith("closed").size(), 1u) << leave.dump() << run.transcript();
  }
}

TEST_F(HomeScreensTest, EveryDashboardEntryOpensItsPageAndBackReturnsToTheDashboard) {
  ASSERT_TRUE(backend.started());
  // Starts on the dashboard itself, and waits for one of its entries so that the first tap has
  // something to hit.
  std::vector<json> steps{devConfigStep(backend.baseUrl(), "movement-health-dashboard"),
                          json{{"waitText", "Session Builder"}}};
  const std::pair<const char*, const char*> entries[] = {{"Assessments", "/assessments"},
                                                         {"Prescriptions", "/prescriptions"},
                                                         {"Session Builder", "/workout"},
                                                         {"Your Sessions", "/minis"},
                                                         {"zolt Health Score", "/health-score"}};
  // The five entries are visited in one host run. Each round must end on the dashboard again, or
  // the next tap would not find its title.
  for (const auto& [title, route] : entries) {
    steps.push_back(json{{"tap", title}});
    steps.push_back(json{{"expectRoute", route}});
    // Checked once the page has settled: its content loaded, nothing moving.
    steps.push_back(json{{"expectNoText", kDashboardTitle}});
    steps.push_back(json{{"back", true}});
    steps.push_back(json{{"expectRoute", "/movement-health-dashboard"}});
    steps.push_back(json{{"waitText", kDashboardTitle}});
  }
  const HostScriptRun run = runHostScript(hostExe(), steps);
  EXPECT_EQ(run.exitCode, 0) << run.transcript();
  // Five back steps were taken, and none of them may have closed the module.
  EXPECT_TRUE(run.linesWith("closed").empty()) << run.transcript();
}

}  // namespace
}  // namespace zolt
