#include "features/health_score/domain/health_score_controller.h"

#include "features/health_score/data/health_score_repository.h"
#include "persistence/module_keys_manager.h"

namespace zolt {

QCoro::Task<HealthScoreState> HealthScoreController::build() {
  const std::string userId = ref().watch(moduleKeysManager.select(&ModuleKeys::userId));
  const auto repository = ref().watch(healthScoreRepository);
  // A new load keeps the list the page shows, as the page keeps its expanded layout.
  const bool showAll = state().value() && state().value()->showAll;
  const auto token = ref().buildToken();

  auto scoreRequest = repository->getUserHealthScore(userId);
  const int score = co_await scoreRequest;
  // Left or superseded mid-load: no second request.
  token.throwIfAbandoned();
  auto flagsRequest = repository->getUserBodyFlags(userId);
  std::vector<UserBodyFlag> flags = co_await flagsRequest;
  co_return HealthScoreState{score, std::move(flags), showAll};
}

void HealthScoreController::setList(bool showAll) {
  const HealthScoreState& current = state().requireValue();
  setState(LoadState<HealthScoreState>::data(current.copyWith({.showAll = showAll})));
}

}  // namespace zolt
