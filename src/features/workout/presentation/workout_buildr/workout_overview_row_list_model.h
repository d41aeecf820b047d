#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QString>

#include "features/workout/data/workout.h"

namespace zolt {

// The overview's list of blocks: each block once, as a heading row followed by one row per
// exercise slot, whatever the block's repetitions.
class WorkoutOverviewRowListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the overview page")

 public:
  enum class Kind { Block, Exercise };
  Q_ENUM(Kind)
  enum Role { KindRole = Qt::UserRole + 1, TextRole, ImageRole, VideoRole };

  struct Row {
    Kind kind;
    QString text;  // the block's name in capitals, or the exercise's name
    QString image;
    QString video;
  };

  explicit WorkoutOverviewRowListModel(QObject* parent = nullptr);

  void setWorkout(const Workout& workout);
  const Row& rowAt(int row) const { return rows_.at(row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace zolt
