/*
 * Flattens a workout's nested blocks and exercises into one list that a QML view can show.
 * setWorkout copies the texts it needs into rows_, so the rows do not depend on the workout
 * afterwards. data answers each role from that copy, under the names roleNames gives to QML.
 */
#include "features/workout/presentation/workout_buildr/workout_overview_row_list_model.h"

namespace zolt {

WorkoutOverviewRowListModel::WorkoutOverviewRowListModel(QObject* parent) : QAbstractListModel(parent) {}

void WorkoutOverviewRowListModel::setWorkout(const Workout& workout) {
  beginResetModel();
  rows_.clear();
  for (const WorkoutBlock& block : workout.workoutTemplateBody.workoutBlocks) {
    // A block without exercises still gets its heading; one with three exercises gives four rows.
    rows_.push_back({Kind::Block, QString::fromStdString(block.blockName).toUpper(), {}, {}});
    for (const WorkoutExercise& exercise : block.workoutExercises) {
      const ExerciseData& data = exercise.exerciseData;
      rows_.push_back({Kind::Exercise, QString::fromStdString(data.name), QString::fromStdString(data.exerciseImageUrl),
                       QString::fromStdString(data.exerciseVideoUrl)});
    }
  }
  endResetModel();
}

int WorkoutOverviewRowListModel::rowCount(const QModelIndex& parent) const {
  // A flat list has no children, so a valid parent has zero rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant WorkoutOverviewRowListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[index.row()];
  switch (role) {
    case KindRole: return static_cast<int>(row.kind);
    case TextRole: return row.text;
    case ImageRole: return row.image;
    case VideoRole: return row.video;
    default: return {};
  }
}

QHash<int, QByteArray> WorkoutOverviewRowListModel::roleNames() const {
  return {{KindRole, "kind"}, {TextRole, "text"}, {ImageRole, "image"}, {VideoRole, "video"}};
}

}  // namespace zolt
