#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include "features/workout/data/workout_template.h"

namespace zolt {

class Container;

// Pre-made workouts of one list of the minis page. Each entry is a scope of the container in
// which currentMiniWorkout holds the entry's template; the entry's texts and its tap read the
// template from there.
class MiniWorkoutListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the minis page")

 public:
  enum Role { NameRole = Qt::UserRole + 1, ImageRole, DurationRole, DescriptionRole };
  using Open = std::function<void(const WorkoutTemplate&)>;

  explicit MiniWorkoutListModel(QObject* parent = nullptr);
  ~MiniWorkoutListModel() override;

  // Replaces the entries; `open` runs when an entry is tapped.
  void setWorkouts(Container& container, const std::vector<WorkoutTemplate>& workouts, Open open);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // A tap on the entry: the picture of a grid tile, anywhere on a recommended card.
  Q_INVOKABLE void open(int row) const;

 private:
  WorkoutTemplate workoutAt(int row) const;

  std::vector<std::unique_ptr<Container>> scopes_;
  Open open_;
};

}  // namespace zolt
