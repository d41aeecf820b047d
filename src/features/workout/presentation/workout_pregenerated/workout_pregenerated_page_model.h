#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "features/workout/domain/workout_pregenerated_state.h"
#include "features/workout/presentation/workout_pregenerated/mini_workout_list_model.h"
#include "features/workout/presentation/workout_pregenerated/workout_category_list_model.h"
#include "ui/loading_page_model.h"

namespace zolt {

// The pre-made workouts page ("/minis"): which of the three layouts the content takes,
// and the lists each layout shows. A tapped workout is generated on the loading page.
class WorkoutPregeneratedPageModel : public zolt::LoadingPageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Layout layout READ layout NOTIFY changed)
  Q_PROPERTY(zolt::MiniWorkoutListModel* workouts READ workouts CONSTANT)
  Q_PROPERTY(zolt::MiniWorkoutListModel* recommended READ recommended CONSTANT)
  Q_PROPERTY(zolt::WorkoutCategoryListModel* categories READ categories CONSTANT)

 public:
  // Empty: no workouts at all; Grid: every workout (the host gave no categories); Categories:
  // the recommended list, then one row per matching category.
  enum class Layout { Empty, Grid, Categories };
  Q_ENUM(Layout)

  explicit WorkoutPregeneratedPageModel(QObject* parent = nullptr);

  Layout layout() const { return layout_; }
  MiniWorkoutListModel* workouts() { return &workouts_; }
  MiniWorkoutListModel* recommended() { return &recommended_; }
  WorkoutCategoryListModel* categories() { return &categories_; }

  static Layout layoutOf(const WorkoutPregeneratedState& state);

 protected:
  void attached() override;

 private:
  void openWorkout(const WorkoutTemplate& workout);

  Layout layout_ = Layout::Empty;
  MiniWorkoutListModel workouts_;
  MiniWorkoutListModel recommended_;
  WorkoutCategoryListModel categories_;
};

}  // namespace zolt
