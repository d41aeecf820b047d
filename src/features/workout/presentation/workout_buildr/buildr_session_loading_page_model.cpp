#include "features/workout/presentation/workout_buildr/buildr_session_loading_page_model.h"

#include "features/workout/domain/buildr_session_loading_controller.h"
#include "navigation/route_table.h"
#include "navigation/router.h"
#include "runtime/cells.h"
#include "ui/module_context.h"

namespace zolt {

BuildrSessionLoadingPageModel::BuildrSessionLoadingPageModel(QObject* parent) : PageModel(parent) {}

void BuildrSessionLoadingPageModel::attached() {
  controller_ = container().listen<LoadState<Workout>>(
      buildrSessionLoadingController, [this](const auto*, const LoadState<Workout>& next) { show(next); }, true);
}

void BuildrSessionLoadingPageModel::show(const LoadState<Workout>& state) {
  // A generation started again over an earlier workout is still loading: the earlier workout is
  // not the one asked for.
  face_ = state.isLoading() ? Face::Loading : state.hasError() ? Face::Error : Face::Ready;
  emit changed();
  // Once, and only while this page is on top: the overview takes its place, so back from the
  // overview lands on the page that asked for the workout.
  if (face_ != Face::Ready || replaced_ || !router()) return;
  if (router()->currentLocation() != routes::buildrSessionLoading) return;
  replaced_ = true;
  replace(routes::buildrSessionOverview);
}

void BuildrSessionLoadingPageModel::goBack() { pop(); }

}  // namespace zolt
