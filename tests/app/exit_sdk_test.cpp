/*
 * Checks what leaving the module does, through a fixture with a fake host channel and platform:
 * the usage counts go out as JSON, the route stack unwinds and the view is asked to close once.
 * The exit tests configure the module, call exitSDK() and then read the results from the fakes and
 * the router. The last two tests cover the text and copy behaviour of the UsageData and ModuleKeys
 * values.
 */
#include <gtest/gtest.h>

#include "app/exit_sdk.h"
#include "navigation/route_table.h"
#include "persistence/usage_data_manager.h"
#include "support/module_fixture.h"

namespace zolt {
namespace {

// Reads the argument of the newest message, so a test that uses it also requires the report to be
// the last thing sent.
std::string lastReport(const FakeHostChannel& channel) {
  return channel.sent.empty() ? "" : channel.sent.back().second.asString();
}

TEST(ExitSdkTest, LeavingBeforeAnythingSendsZerosAndClosesTheView) {
  ModuleFixture f;
  f.configure(R"({"apiKey":"k","userId":"u"})");
  exitSDK(f.container);
  EXPECT_EQ(
      lastReport(*f.channel),
      R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0})");
  EXPECT_EQ(f.channel->sent.back().first, "receiveResult");
  EXPECT_EQ(f.platform->closeRequests, 1);
}

TEST(ExitSdkTest, UnwindsToTheStartingRouteAndReportsTheCountsSinceTheLastConfiguration) {
  ModuleFixture f;
  f.configure(R"({"apiKey":"k","userId":"u","startingPage":"minis"})");
  // This one count must not reach the report: the second configuration drops it, so
  // workoutsStarted is 0 below.
  f.container.notifier(usageDataManager).incrementWorkoutsStarted();
  f.configure(R"({"apiKey":"k","userId":"u","startingPage":"minis"})");  // counters start again
  // A fresh cell after the reset: the notifier is read again, not kept from before.
  auto& usage = f.container.notifier(usageDataManager);
  usage.incrementExercisesViewed();
  usage.incrementExercisesViewed();
  usage.incrementWorkoutsCompleted();
  usage.incrementAssessmentsSubmitted();
  auto router = f.container.read(routeTable);
  // Two routes on top of /minis, both of which the exit has to pop.
  router->push("/buildr-session-loading");
  router->push("/workout-session-screen");
  exitSDK(f.container);
  EXPECT_EQ(router->currentLocation(), "/minis");
  EXPECT_EQ(
      lastReport(*f.channel),
      R"({"assessmentsStarted":0,"assessmentsSubmitted":1,"exercisesViewed":2,"workoutsStarted":0,"workoutsCompleted":1})");
  EXPECT_EQ(f.platform->closeRequests, 1);
}

TEST(ExitSdkTest, AReplacedStartingPageUnwindsToTheBottomAndAFailingHostDoesNotStopIt) {
  ModuleFixture f;
  f.channel->failSends = true;
  f.configure(R"({"apiKey":"k","userId":"u"})");
  auto router = f.container.read(routeTable);
  // Takes the starting route out of the stack, so unwinding has no such route to stop at and ends
  // when nothing is left to pop.
  router->pushReplacement("/assessments");
  router->push("/assessment/1");
  exitSDK(f.container);
  EXPECT_FALSE(router->canPop());
  EXPECT_EQ(f.platform->closeRequests, 1);
}

TEST(UsageDataTest, TextFormAndCopyWith) {
  const UsageData data = UsageData{}.copyWith({.exercisesViewed = 2});
  EXPECT_EQ(data.toString(),
            "UsageData(assessmentsStarted: 0, assessmentsSubmitted: 0, exercisesViewed: 2, workoutsStarted: 0, "
            "workoutsCompleted: 0)");
  // A copy with no overrides equals its source.
  EXPECT_EQ(data.copyWith({}), data);
}

TEST(ModuleKeysTest, TextFormListsEveryFieldButHidesTheKey) {
  ModuleKeys keys;
  keys.apiKey = "secret";
  keys.userId = "u1";
  EXPECT_EQ(keys.toString(),
            "ModuleKeys(apiKey: <hidden>, userId: u1, assessmentId: null, isAppBarTransparent: false, fontFamily: "
            "Montserrat, primaryColor: #3E66B9, startingPage: directory, apiBaseUrl: , textTheme: null, colorTheme: "
            "null, workoutCategories: null)");
  EXPECT_EQ(keys.copyWith({.assessmentId = 4}).assessmentId, 4);
  EXPECT_NE(keys.hash(), keys.copyWith({.userId = "u2"}).hash());
}

}  // namespace
}  // namespace zolt
