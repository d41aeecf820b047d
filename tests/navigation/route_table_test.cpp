/*
 * Checks how the starting route is chosen from the configuration, how a router matches paths and
 * keeps its stack of pages, and when the container swaps the router for a new one. The router
 * tests each build their own Router over routeDefinitions(), starting at "/", so they share no
 * state. The last test goes through the container instead, where a configuration change decides
 * whether the page stack survives.
 */
#include <gtest/gtest.h>

#include "navigation/route_table.h"
#include "support/module_fixture.h"

namespace zolt {
namespace {

// The rows fix an order of precedence: an empty key or user id gives /empty-keys whatever the
// starting page. Names match by exact case, so "Assessments" falls to "/" like an unknown one, and
// "assessment" without an id opens the list instead.
TEST(GetRouteTest, PicksTheStartingRoute) {
  const struct {
    const char* startingPage;
    std::optional<std::int64_t> assessmentId;
    const char* apiKey;
    const char* userId;
    const char* route;
  } cases[] = {
      {"minis", std::nullopt, "", "u", "/empty-keys"},
      {"minis", std::nullopt, "k", "", "/empty-keys"},
      {"assessments", std::nullopt, "k", "u", "/assessments"},
      {"assessment", 12, "k", "u", "/assessment/12"},
      {"assessment", std::nullopt, "k", "u", "/assessments"},
      {"prescriptions", std::nullopt, "k", "u", "/prescriptions"},
      {"workout", std::nullopt, "k", "u", "/workout"},
      {"minis", std::nullopt, "k", "u", "/minis"},
      {"movement-health-dashboard", std::nullopt, "k", "u", "/movement-health-dashboard"},
      {"Assessments", std::nullopt, "k", "u", "/"},
      {"health-score", std::nullopt, "k", "u", "/"},
      {"directory", std::nullopt, "k", "u", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getRoute(c.startingPage, c.assessmentId, c.apiKey, c.userId), c.route) << c.startingPage;
  }
}

TEST(RouterTest, MatchesPatternsAndKeepsUnknownLocations) {
  Router router(routeDefinitions(), "/");
  // The extra is wrapped in std::string because any_cast needs the exact stored type; a bare
  // literal would be stored as a const char* and the cast below would throw.
  router.push("/assessment/42", std::string("extra"));
  EXPECT_EQ(router.top().routeName, "assessment");
  EXPECT_EQ(router.top().params.at("assessmentId"), "42");
  EXPECT_EQ(std::any_cast<std::string>(router.top().extra), "extra");
  router.push("/nowhere");
  EXPECT_EQ(router.top().routeName, "");
  EXPECT_EQ(router.currentLocation(), "/nowhere");
  // A pattern must cover the whole path: the leading /assessment/1 is not enough for a match.
  EXPECT_FALSE(Router::match(routeDefinitions(), "/assessment/1/more"));
}

TEST(RouterTest, PushPopReplaceAndTheirNotifications) {
  Router router(routeDefinitions(), "/");
  std::vector<std::pair<Router::Change, std::string>> changes;
  // The listener gets the page on top after the change, so the pop is reported with "/", the page
  // uncovered, and not with the one removed.
  router.addListener(
      [&](Router::Change change, const RoutePage* page) { changes.emplace_back(change, page->location); });
  EXPECT_FALSE(router.canPop());
  router.pop();  // at the bottom: nothing
  router.push("/minis");
  router.pushReplacement("/buildr-session-overview");
  EXPECT_TRUE(router.canPop());
  router.pop();
  EXPECT_EQ(changes,
            (std::vector<std::pair<Router::Change, std::string>>{{Router::Change::push, "/minis"},
                                                                 {Router::Change::replace, "/buildr-session-overview"},
                                                                 {Router::Change::pop, "/"}}));
}

TEST(RouterTest, PopUntilRouteStopsAtThePathOrAtTheBottom) {
  Router router(routeDefinitions(), "/");
  router.push("/assessments");
  router.push("/assessment/3");
  popUntilRoute(router, "/assessment/3");  // the current page: nothing popped
  EXPECT_EQ(router.stack().size(), 3u);
  popUntilRoute(router, "/assessments");
  EXPECT_EQ(router.currentLocation(), "/assessments");
  popUntilRoute(router, "/not-on-the-stack");
  EXPECT_EQ(router.currentLocation(), "/");
  EXPECT_FALSE(router.canPop());
}

TEST(RouteTableTest, RebuildsOnlyWhenKeyUserStartingPageOrAssessmentChange) {
  ModuleFixture f;
  EXPECT_EQ(f.container.read(routeTable)->currentLocation(), "/empty-keys");
  f.configure(R"({"apiKey":"k","userId":"u"})");
  auto router = f.container.read(routeTable);
  EXPECT_EQ(router->currentLocation(), "/");
  router->push("/assessments");
  f.configure(R"({"apiKey":"k","userId":"u","primaryColor":"#000000","fontFamily":"Lato"})");
  EXPECT_EQ(f.container.read(routeTable), router);  // same router, same stack
  EXPECT_EQ(router->currentLocation(), "/assessments");
  // The new router starts with a single page: the /assessments pushed earlier is not carried over.
  f.configure(R"({"apiKey":"k","userId":"u","startingPage":"assessment","assessmentId":12})");
  EXPECT_NE(f.container.read(routeTable), router);
  EXPECT_EQ(f.container.read(routeTable)->currentLocation(), "/assessment/12");
  EXPECT_EQ(f.container.read(routeTable)->stack().size(), 1u);
}

}  // namespace
}  // namespace zolt
