/*
 * Holds the segments and a parallel list of card objects, both replaced together in one model
 * reset, so a row number means the same section in each.
 */
#include "features/prescriptions/presentation/prescription_categories/prescription_section_list_model.h"

namespace zolt {

void PrescriptionSectionListModel::setSegments(Container& container, const std::vector<BodySegmentExercise>& segments) {
  beginResetModel();
  // The cards are children of this model, so without this the old ones would pile up with each new
  // list until the model itself goes.
  for (auto& cards : cards_) qDeleteAll(cards);
  cards_.clear();
  segments_ = segments;
  for (const auto& segment : segments_) {
    QList<QObject*> cards;
    for (const auto& exercise : segment.prescribedExecises) cards.append(new ExerciseItemModel(container, exercise, this));
    cards_.push_back(std::move(cards));
  }
  endResetModel();
}

int PrescriptionSectionListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : static_cast<int>(segments_.size());
}

QVariant PrescriptionSectionListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case LabelRole: return QString::fromStdString(segments_[row].label).toUpper();
    case CardsRole: return QVariant::fromValue(cards_[row]);
  }
  return {};
}

QHash<int, QByteArray> PrescriptionSectionListModel::roleNames() const {
  return {{LabelRole, "label"}, {CardsRole, "cards"}};
}

ExerciseItemModel* PrescriptionSectionListModel::card(int section, int exercise) const {
  // The indexes come from the view, so both are checked before use; with two sections, 2 and -1
  // give null.
  if (section < 0 || section >= static_cast<int>(cards_.size())) return nullptr;
  const auto& cards = cards_[static_cast<std::size_t>(section)];
  if (exercise < 0 || exercise >= cards.size()) return nullptr;
  return static_cast<ExerciseItemModel*>(cards[exercise]);
}

}  // namespace zolt
