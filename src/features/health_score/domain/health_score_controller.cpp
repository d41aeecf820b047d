#include "features/health_score/domain/health_score_controller.h"

#include "features/health_score/data/health_score_repository.h"
#include "persistence/module_keys_manager.h"

namespace zolt {

std::vector<UserBodyFlag> HealthScoreController::shortListOf(const std::vector<UserBodyFlag>& flags) {
  if (flags.size() <= 4) return flags;
  return std::vector<UserBodyFlag>(flags.begin(), flags.begin() + 3);
}

QCoro::Task<HealthScoreState> HealthScoreController::build() {
  // Everything from the container is read before the first suspension.
  const std::string userId = ref().watch(moduleKeysManager.select(&ModuleKeys::userId));
  const auto repository = ref().watch(healthScoreRepository);
  const std::uint64_t build = ++builds_;

  const int score = co_await repository->getUserHealthScore(userId);
  // Left mid-load: the repository's cell may be gone with the page, so no second request.
  if (!ref().mounted()) co_return HealthScoreState{};
  std::vector<UserBodyFlag> flags = co_await repository->getUserBodyFlags(userId);

  std::vector<UserBodyFlag> shortList = shortListOf(flags);
  const int total = static_cast<int>(flags.size());
  // A newer build owns the lists; this one's result is dropped anyway.
  if (build == builds_) {
    fullList_ = std::move(flags);
    shortList_ = shortList;
  }
  co_return HealthScoreState{score, std::move(shortList), total};
}

void HealthScoreController::setList(bool showAll) {
  const HealthScoreState& current = state().requireValue();
  setState(LoadState<HealthScoreState>::data(current.copyWith({.userBodyFlags = showAll ? fullList_ : shortList_})));
}

}  // namespace zolt
