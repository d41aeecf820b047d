/*
 * Presents the generated workout and leads into its session. One subscription stores the workout,
 * refills the rows and starts the media preparation; another stores the exercise count. The header
 * texts are formatted from the stored workout each time they are read, so a single changed signal
 * refreshes them. The video dialog and the media progress have signals of their own and leave the
 * header alone.
 */
#include "features/workout/presentation/workout_buildr/buildr_session_overview_page_model.h"

#include "features/workout/domain/buildr_session_loading_controller.h"
#include "features/workout/domain/total_workout_exercises_count.h"
#include "features/workout/domain/workout_media_plan.h"
#include "navigation/route_table.h"
#include "navigation/router.h"
#include "persistence/usage_data_manager.h"
#include "runtime/cells.h"
#include "ui/module_context.h"
#include "utils/helpers.h"

namespace zolt {

BuildrSessionOverviewPageModel::BuildrSessionOverviewPageModel(QObject* parent) : PageModel(parent) {}

// Leaving the page (not for the session, which opens above it) cancels what has not started.
BuildrSessionOverviewPageModel::~BuildrSessionOverviewPageModel() = default;

void BuildrSessionOverviewPageModel::attached() {
  // Read once on attaching; without a router the value stays false.
  if (router()) canGoBack_ = router()->canPop();
  workoutSubscription_ = container().listen<LoadState<Workout>>(
      buildrSessionLoadingController,
      [this](const auto*, const LoadState<Workout>& next) {
        // An update without a value leaves the workout and rows already shown in place.
        if (!next.value()) return;  // the page opens only once there is a workout
        hasWorkout_ = true;
        // Stored before the next two steps, since prepareMedia() builds its plan from workout_.
        // The signal comes last, when rows and header agree.
        workout_ = *next.value();
        rows_.setWorkout(workout_);
        prepareMedia();
        emit changed();
      },
      true);
  // The count arrives apart from the workout and so signals by itself; until then exercisesText()
  // reads "0 exercises".
  countSubscription_ = container().listen<std::int64_t>(
      totalWorkoutExercisesCount,
      [this](const std::int64_t*, const std::int64_t& next) {
        exerciseCount_ = next;
        emit changed();
      },
      true);
}

// Runs again for each workout that arrives. The callback only announces progress, and the
// properties then read the figures from media_.
void BuildrSessionOverviewPageModel::prepareMedia() {
  media_.prepare(container(), workoutMediaPlan(workout_), [this] { emit preparationChanged(); });
}

// Uppercased after the conversion to QString, so letters beyond ASCII are handled too: "full body"
// becomes "FULL BODY".
QString BuildrSessionOverviewPageModel::areaOfBody() const {
  return QString::fromStdString(workout_.workoutTemplateBody.workoutAreaOfBody).toUpper();
}

QString BuildrSessionOverviewPageModel::name() const {
  return QString::fromStdString(toTitleCase(workout_.workoutTemplateBody.workoutName));
}

QString BuildrSessionOverviewPageModel::durationText() const {
  return QString::fromStdString(toTotalMinutesFormat(workout_.workoutTemplateBody.workoutDuration)) + " minutes";
}

QString BuildrSessionOverviewPageModel::equipmentText() const {
  return QString::fromStdString(addBreakLinesToList(workout_.workoutTemplateBody.requiredEquipmentLabels));
}

// The range is tested before the row is read. Rows of other kinds are ignored, since the list
// holds more than exercises.
void BuildrSessionOverviewPageModel::showVideoDialog(int row) {
  if (row < 0 || row >= rows_.rowCount() || rows_.rowAt(row).kind != WorkoutOverviewRowListModel::Kind::Exercise)
    return;
  // Name and address are copied, so an open dialog keeps its content if the rows are refilled. One
  // signal follows once all three fields are set.
  videoDialogName_ = rows_.rowAt(row).text;
  videoDialogUrl_ = rows_.rowAt(row).video;
  videoDialogOpen_ = true;
  emit videoDialogChanged();
}

// The name and address stay until the next dialog opens; closing a closed dialog signals nothing.
void BuildrSessionOverviewPageModel::closeVideoDialog() {
  if (!videoDialogOpen_) return;
  videoDialogOpen_ = false;
  emit videoDialogChanged();
}

// A press before the workout has arrived neither counts a start nor opens the session.
void BuildrSessionOverviewPageModel::getStarted() {
  if (!isAttached() || !hasWorkout_) return;
  container().notifier(usageDataManager).incrementWorkoutsStarted();
  push(routes::workoutSessionScreen);
}

void BuildrSessionOverviewPageModel::goBack() { pop(); }

}  // namespace zolt
