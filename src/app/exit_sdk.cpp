#include "app/exit_sdk.h"

#include "navigation/route_table.h"
#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"
#include "services/method_channel_service.h"

namespace zolt {

void exitSDK(Container& container) {
  const std::string report = container.read(usageDataManager).toJson();
  try {
    [[maybe_unused]] auto sending = container.read(invokeMethodChannel)->sendData(report);
  } catch (...) {
    // Without a channel there is no one to report to; leaving goes on.
  }

  const ModuleKeys keys = container.read(moduleKeysManager);
  const std::string start = getRoute(keys.startingPage, keys.assessmentId, keys.apiKey, keys.userId);
  const auto router = container.read(routeTable);
  popUntilRoute(*router, start);
  if (router->canPop()) return;
  try {
    container.read(hostPlatform)->closeView();
  } catch (...) {
    // A refused close leaves the user on the first page.
  }
}

}  // namespace zolt
