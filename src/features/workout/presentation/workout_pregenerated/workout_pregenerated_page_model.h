#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "features/workout/domain/workout_pregenerated_state.h"
#include "features/workout/presentation/workout_pregenerated/mini_workout_list_model.h"
#include "features/workout/presentation/workout_pregenerated/workout_category_list_model.h"
#include "runtime/load_state.h"
#include "runtime/subscription.h"
#include "ui/page_model.h"

namespace zolt {

// The pre-made workouts page ("/minis"): its face, which of the three layouts the content takes,
// and the lists each layout shows. A tapped workout is generated on the loading page.
class WorkoutPregeneratedPageModel : public zolt::PageModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Face face READ face NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(Layout layout READ layout NOTIFY changed)
  Q_PROPERTY(zolt::MiniWorkoutListModel* workouts READ workouts CONSTANT)
  Q_PROPERTY(zolt::MiniWorkoutListModel* recommended READ recommended CONSTANT)
  Q_PROPERTY(zolt::WorkoutCategoryListModel* categories READ categories CONSTANT)

 public:
  enum class Face { Loading, Content, Error };
  Q_ENUM(Face)
  // Empty: no workouts at all; Grid: every workout (the host gave no categories); Categories:
  // the recommended list, then one row per matching category.
  enum class Layout { Empty, Grid, Categories };
  Q_ENUM(Layout)

  explicit WorkoutPregeneratedPageModel(QObject* parent = nullptr);

  Face face() const { return face_; }
  QString errorText() const { return errorText_; }
  Layout layout() const { return layout_; }
  MiniWorkoutListModel* workouts() { return &workouts_; }
  MiniWorkoutListModel* recommended() { return &recommended_; }
  WorkoutCategoryListModel* categories() { return &categories_; }

  static Layout layoutOf(const WorkoutPregeneratedState& state);

 signals:
  void changed();

 protected:
  void attached() override;

 private:
  void show(const LoadState<WorkoutPregeneratedState>& state);
  void openWorkout(const WorkoutTemplate& workout);

  Face face_ = Face::Loading;
  QString errorText_;
  Layout layout_ = Layout::Empty;
  MiniWorkoutListModel workouts_;
  MiniWorkoutListModel recommended_;
  WorkoutCategoryListModel categories_;
  Subscription controller_;
};

}  // namespace zolt
