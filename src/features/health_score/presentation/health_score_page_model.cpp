#include "features/health_score/presentation/health_score_page_model.h"

#include "features/health_score/domain/health_score_controller.h"
#include "runtime/cells.h"

namespace zolt {

HealthScorePageModel::HealthScorePageModel(QObject* parent) : PageModel(parent) {}

void HealthScorePageModel::attached() {
  controller_ = container().listen<LoadState<HealthScoreState>>(
      healthScoreController, [this](const auto*, const LoadState<HealthScoreState>& next) { show(next); }, true);
}

void HealthScorePageModel::show(const LoadState<HealthScoreState>& state) {
  switch (state.face()) {
    case LoadFace::loading: face_ = Face::Loading; break;
    case LoadFace::error:
      face_ = Face::Error;
      errorText_ = QString::fromStdString(state.errorText());
      break;
    case LoadFace::value:
      face_ = Face::Content;
      state_ = *state.value();
      rows_.setFlags(state_.userBodyFlags());
      break;
  }
  emit changed();
}

void HealthScorePageModel::toggleExpanded() {
  if (!isAttached() || face_ != Face::Content) return;
  try {
    container().notifier(healthScoreController).setList(!state_.showAll);
  } catch (...) {
    // No value to show a list of: the page already shows the load's error.
  }
}

}  // namespace zolt
