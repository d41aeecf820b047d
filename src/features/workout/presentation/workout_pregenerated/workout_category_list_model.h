#pragma once

#include <functional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include "features/workout/data/workout_category.h"
#include "features/workout/presentation/workout_pregenerated/mini_workout_list_model.h"

namespace zolt {

class Container;

// The host's categories that matched some pre-made workout: each one's name and its row of workouts.
class WorkoutCategoryListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the minis page")

 public:
  enum Role { NameRole = Qt::UserRole + 1, WorkoutsRole };

  explicit WorkoutCategoryListModel(QObject* parent = nullptr);
  ~WorkoutCategoryListModel() override;

  void setCategories(Container& container, const std::vector<WorkoutCategory>& categories,
                     const MiniWorkoutListModel::Open& open);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  MiniWorkoutListModel* workoutsAt(int row) const { return rows_.at(row).workouts; }

 private:
  struct Row {
    QString name;
    // Owned as a child, so QML never takes it over.
    MiniWorkoutListModel* workouts;
  };
  std::vector<Row> rows_;
};

}  // namespace zolt
