#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navigation/router.h"
#include "persistence/module_keys_manager.h"
#include "runtime/cells.h"

namespace zolt {

namespace routes {
inline constexpr const char* directory = "/";
inline constexpr const char* assessments = "/assessments";
inline constexpr const char* assessment = "/assessment/:assessmentId";
inline constexpr const char* assessmentConfirm = "/assessment-confirm-screen";
inline constexpr const char* prescriptions = "/prescriptions";
inline constexpr const char* prescription = "/prescription";
inline constexpr const char* workout = "/workout";
inline constexpr const char* buildrSessionLoading = "/buildr-session-loading";
inline constexpr const char* buildrSessionOverview = "/buildr-session-overview";
inline constexpr const char* workoutSessionScreen = "/workout-session-screen";
inline constexpr const char* minis = "/minis";
inline constexpr const char* emptyKeys = "/empty-keys";
inline constexpr const char* movementHealthDashboard = "/movement-health-dashboard";
inline constexpr const char* healthScore = "/health-score";
}  // namespace routes

// The module's routes, in table order.
const std::vector<RouteDefinition>& routeDefinitions();

// The QML file of a route's page (the not-found page for an unknown route or one without a page).
const std::string& pageOfRoute(const std::string& routeName);

// "/assessment/12", or the pattern when no identifier is given.
std::string assessmentRouteLocation(std::optional<std::int64_t> assessmentId = std::nullopt);

// The route the module opens on for this configuration.
std::string getRoute(const std::string& startingPage, std::optional<std::int64_t> assessmentId,
                     const std::string& apiKey, const std::string& userId);

// Pops until the current location is `path`, stopping at the bottom of the stack.
void popUntilRoute(Router& router, const std::string& path);

// The route table: a new router (and page stack) whenever the key, the user, the starting page or
// the assessment changes; any other configuration change leaves it alone.
inline const ComputedCell<std::shared_ptr<Router>> routeTable{
    [](Ref& ref) {
      const auto startingPage = ref.watch(moduleKeysManager.select(&ModuleKeys::startingPage));
      const auto assessmentId = ref.watch(moduleKeysManager.select(&ModuleKeys::assessmentId));
      const auto apiKey = ref.watch(moduleKeysManager.select(&ModuleKeys::apiKey));
      const auto userId = ref.watch(moduleKeysManager.select(&ModuleKeys::userId));
      return std::make_shared<Router>(routeDefinitions(), getRoute(startingPage, assessmentId, apiKey, userId));
    },
    Lifetime::keepAlive};

}  // namespace zolt
