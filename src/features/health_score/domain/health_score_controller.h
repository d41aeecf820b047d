#pragma once

#include "features/health_score/domain/health_score_state.h"
#include "runtime/cells.h"

namespace zolt {

// Loads the configured user's score, then their flags; the state says which list is shown.
class HealthScoreController : public AsyncNotifier<HealthScoreState> {
 public:
  QCoro::Task<HealthScoreState> build() override;

  // Shows the full list or the short one; needs a value (the last one counts after a failed
  // reload), otherwise raises the load's error.
  void setList(bool showAll);
};

inline const AsyncNotifierCell<HealthScoreController> healthScoreController{Lifetime::autoDispose};

}  // namespace zolt
