/*
 * Fills the page's three lists from the controller's state and picks the layout that shows them.
 * One callback sets the layout and all the lists from the same value, so they agree with each
 * other. A tap in any list ends in openWorkout, which moves on to the loading page.
 */
#include "features/workout/presentation/workout_pregenerated/workout_pregenerated_page_model.h"

#include "features/workout/domain/buildr_session_loading_controller.h"
#include "features/workout/domain/workout_pregenerated_controller.h"
#include "navigation/route_table.h"
#include "runtime/cells.h"
#include "ui/module_context.h"

namespace zolt {

WorkoutPregeneratedPageModel::WorkoutPregeneratedPageModel(QObject* parent) : LoadingPageModel(parent) {}

WorkoutPregeneratedPageModel::Layout WorkoutPregeneratedPageModel::layoutOf(const WorkoutPregeneratedState& state) {
  if (state.recommendedWorkouts.empty() && state.categoriesWithWorkouts.empty() && state.workouts.empty())
    return Layout::Empty;
  // Plain workouts win: one entry there gives Grid, even if recommended workouts or categories are
  // present too.
  return state.workouts.empty() ? Layout::Categories : Layout::Grid;
}

void WorkoutPregeneratedPageModel::attached() {
  follow<WorkoutPregeneratedState>(workoutPregeneratedController, [this](const WorkoutPregeneratedState& value) {
    layout_ = layoutOf(value);
    const auto open = [this](const WorkoutTemplate& workout) { openWorkout(workout); };
    workouts_.setWorkouts(container(), value.workouts, open);
    recommended_.setWorkouts(container(), value.recommendedWorkouts, open);
    categories_.setCategories(container(), value.categoriesWithWorkouts, open);
  });
}

void WorkoutPregeneratedPageModel::openWorkout(const WorkoutTemplate& workout) {
  // Requested before the push, so the request is already made when the loading page opens.
  requestPregeneratedSession(container(), workout.id);
  push(routes::buildrSessionLoading);
}

}  // namespace zolt
