#pragma once

#include <cstdint>
#include <vector>

#include "features/health_score/domain/health_score_state.h"
#include "runtime/cells.h"

namespace zolt {

// Loads the configured user's score, then their flags, and keeps the short list (at most 4 flags
// shown as they are, otherwise the first 3) beside the full one.
class HealthScoreController : public AsyncNotifier<HealthScoreState> {
 public:
  QCoro::Task<HealthScoreState> build() override;

  // Shows the full list or the short one; needs a value (the last one counts after a failed
  // reload), otherwise raises the load's error.
  void setList(bool showAll);

  static std::vector<UserBodyFlag> shortListOf(const std::vector<UserBodyFlag>& flags);

 private:
  std::vector<UserBodyFlag> fullList_;
  std::vector<UserBodyFlag> shortList_;
  std::uint64_t builds_ = 0;
};

inline const AsyncNotifierCell<HealthScoreController> healthScoreController{Lifetime::autoDispose};

}  // namespace zolt
