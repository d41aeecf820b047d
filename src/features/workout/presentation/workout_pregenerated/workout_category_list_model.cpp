/*
 * Lists workout categories, each row pairing a name with a nested MiniWorkoutListModel for the
 * view's inner list. setCategories rebuilds every row: it makes a new nested model per category
 * and passes on the container and the shared open callback. The nested models are children of this
 * object, so they are destroyed with it at the latest.
 */
#include "features/workout/presentation/workout_pregenerated/workout_category_list_model.h"

namespace zolt {

WorkoutCategoryListModel::WorkoutCategoryListModel(QObject* parent) : QAbstractListModel(parent) {}

WorkoutCategoryListModel::~WorkoutCategoryListModel() = default;

void WorkoutCategoryListModel::setCategories(Container& container, const std::vector<WorkoutCategory>& categories,
                                             const MiniWorkoutListModel::Open& open) {
  beginResetModel();
  // Views of the old rows may still hold their lists until they are rebuilt.
  for (const Row& row : rows_) row.workouts->deleteLater();
  // Drops the pointers only; the old models live on until the event loop carries out their
  // deleteLater.
  rows_.clear();
  for (const WorkoutCategory& category : categories) {
    Row row{QString::fromStdString(category.name), new MiniWorkoutListModel(this)};
    row.workouts->setWorkouts(container, category.workoutTemplates, open);
    rows_.push_back(row);
  }
  endResetModel();
}

int WorkoutCategoryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant WorkoutCategoryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[index.row()];
  switch (role) {
    case NameRole: return row.name;
    case WorkoutsRole: return QVariant::fromValue(row.workouts);
    default: return {};
  }
}

QHash<int, QByteArray> WorkoutCategoryListModel::roleNames() const {
  return {{NameRole, "name"}, {WorkoutsRole, "workouts"}};
}

}  // namespace zolt
