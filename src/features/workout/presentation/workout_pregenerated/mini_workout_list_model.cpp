/*
 * Turns workout templates into list rows, each with a child container of its own. setWorkouts
 * builds the children, and both data and open go through workoutAt, which reads the template from
 * the row's child. The children are given the passed container's scheduler and its address as
 * parent, so that container must outlive them.
 */
#include "features/workout/presentation/workout_pregenerated/mini_workout_list_model.h"

#include "features/workout/domain/current_mini_workout.h"
#include "runtime/container.h"

namespace zolt {

MiniWorkoutListModel::MiniWorkoutListModel(QObject* parent) : QAbstractListModel(parent) {}

// Defined here, where Container is a complete type: the header only declares it, and destroying
// scopes_ needs the full definition.
MiniWorkoutListModel::~MiniWorkoutListModel() = default;

void MiniWorkoutListModel::setWorkouts(Container& container, const std::vector<WorkoutTemplate>& workouts,
                                       Open open) {
  beginResetModel();
  scopes_.clear();
  for (const WorkoutTemplate& workout : workouts) {
    scopes_.push_back(std::make_unique<Container>(container.scheduler(),
                                                  std::vector<Override>{currentMiniWorkout.overrideWithValue(workout)},
                                                  &container));
  }
  open_ = std::move(open);
  endResetModel();
}

int MiniWorkoutListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(scopes_.size());
}

WorkoutTemplate MiniWorkoutListModel::workoutAt(int row) const { return scopes_.at(row)->read(currentMiniWorkout); }

QVariant MiniWorkoutListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const WorkoutTemplate workout = workoutAt(index.row());
  switch (role) {
    case NameRole: return QString::fromStdString(workout.name);
    case ImageRole: return QString::fromStdString(workout.linkToImage);
    case DurationRole: return QString::number(workout.duration) + " min";
    case DescriptionRole: return QString::fromStdString(workout.description);
    default: return {};
  }
}

QHash<int, QByteArray> MiniWorkoutListModel::roleNames() const {
  return {{NameRole, "name"}, {ImageRole, "imageUrl"}, {DurationRole, "duration"}, {DescriptionRole, "description"}};
}

void MiniWorkoutListModel::open(int row) const {
  // QML can pass any row number, and open_ is empty until setWorkouts provides one; calling an
  // empty std::function would throw.
  if (row < 0 || row >= rowCount() || !open_) return;
  open_(workoutAt(row));
}

}  // namespace zolt
