#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include "features/prescriptions/data/body_segment_exercise.h"
#include "features/prescriptions/presentation/prescription_categories/exercise_item_model.h"

namespace zolt {

class Container;

// The sections of the prescription list: one per body segment, its label and its cards.
class PrescriptionSectionListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page model")

 public:
  enum Role { LabelRole = Qt::UserRole + 1, CardsRole };

  using QAbstractListModel::QAbstractListModel;

  void setSegments(Container& container, const std::vector<BodySegmentExercise>& segments);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  const std::vector<BodySegmentExercise>& segments() const { return segments_; }
  // The card of exercise `exercise` of section `section`, or null.
  ExerciseItemModel* card(int section, int exercise) const;

 private:
  std::vector<BodySegmentExercise> segments_;
  // One list of cards per section, owned by this model.
  std::vector<QList<QObject*>> cards_;
};

}  // namespace zolt
