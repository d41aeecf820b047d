#include "features/health_score/presentation/health_score_page_model.h"

#include "features/health_score/domain/health_score_controller.h"
#include "runtime/cells.h"

namespace zolt {

HealthScorePageModel::HealthScorePageModel(QObject* parent) : LoadingPageModel(parent) {}

void HealthScorePageModel::attached() {
  follow<HealthScoreState>(healthScoreController, [this](const HealthScoreState& state) {
    state_ = state;
    rows_.setFlags(state_.userBodyFlags());
  });
}

void HealthScorePageModel::toggleExpanded() {
  if (!isAttached() || !hasContent()) return;
  try {
    container().notifier(healthScoreController).setList(!state_.showAll);
  } catch (...) {
    // No value to show a list of: the page already shows the load's error.
  }
}

}  // namespace zolt
