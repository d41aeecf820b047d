/*
 * Holds the table of routes and the functions that work on it or on its locations. getRoute turns
 * the configuration into the location a new router opens on, pageOfRoute finds the QML file for a
 * route, and popUntilRoute goes back down an existing stack.
 */
#include "navigation/route_table.h"

namespace zolt {

// Built on the first call and kept until the program ends, so references to the table and to its
// page strings stay valid.
const std::vector<RouteDefinition>& routeDefinitions() {
  // One line per route: path, name, page. The QML page registry and the pages read this table.
  static const std::vector<RouteDefinition> table = {
      {routes::directory, "directory", "features/directory/presentation/DirectoryScreen.qml"},
      {routes::assessments, "assessments", ""},
      {routes::assessment, "assessment", ""},
      {routes::assessmentConfirm, "assessment-confirm-screen", ""},
      {routes::prescriptions, "prescriptions", ""},
      {routes::prescription, "prescription", ""},
      {routes::workout, "workout", ""},
      {routes::buildrSessionLoading, "buildr-session-loading", ""},
      {routes::buildrSessionOverview, "buildr-session-overview", ""},
      {routes::workoutSessionScreen, "workout-session-screen", ""},
      {routes::minis, "minis", ""},
      {routes::emptyKeys, "empty-keys", "navigation/ErrorEmptyKeys.qml"},
      {routes::movementHealthDashboard, "movement-health-dashboard",
       "features/dashboard/presentation/MovementHealthDashboard.qml"},
      {routes::healthScore, "health-score", "features/health_score/presentation/HealthScoreScreen.qml"},
  };
  return table;
}

const std::string& pageOfRoute(const std::string& routeName) {
  static const std::string notFound = "navigation/NotFoundPage.qml";
  for (const auto& route : routeDefinitions()) {
    // Matches the name, not the path: "health-score" is found, "/health-score" is not.
    if (route.name == routeName) return route.page.empty() ? notFound : route.page;
  }
  return notFound;
}

std::string assessmentRouteLocation(std::optional<std::int64_t> assessmentId) {
  return assessmentId ? "/assessment/" + std::to_string(*assessmentId) : std::string(routes::assessment);
}

std::string getRoute(const std::string& startingPage, std::optional<std::int64_t> assessmentId,
                     const std::string& apiKey, const std::string& userId) {
  // Tested first, so a missing key or user overrides whatever starting page was asked for.
  if (apiKey.empty() || userId.empty()) return routes::emptyKeys;
  if (startingPage == "assessments") return routes::assessments;
  // Without an identifier there is no assessment to open: the list is the nearest page.
  if (startingPage == "assessment") return assessmentId ? assessmentRouteLocation(assessmentId) : routes::assessments;
  if (startingPage == "prescriptions") return routes::prescriptions;
  if (startingPage == "workout") return routes::workout;
  if (startingPage == "minis") return routes::minis;
  if (startingPage == "movement-health-dashboard") return routes::movementHealthDashboard;
  // Any other starting page, an empty one included, opens the directory.
  return routes::directory;
}

// Compares whole locations, so the pattern "/assessment/:assessmentId" does not match
// "/assessment/12". If the path is not on the stack, everything that can be popped is popped.
void popUntilRoute(Router& router, const std::string& path) {
  while (router.currentLocation() != path && router.canPop()) router.pop();
}

}  // namespace zolt
