/*
 * Holds the available values as rows and tracks which one is picked. The owner calls setValues()
 * first and setPicked() on each state, so the selection is derived from the state and not set by
 * the views.
 */
#include "features/assessments/presentation/assessment_value_list_model.h"

#include <algorithm>

namespace zolt {

void AssessmentValueListModel::setValues(std::vector<AvailableAssessmentValue> values) {
  beginResetModel();
  values_ = std::move(values);
  // The old row number means nothing in the new list, so the selection is empty until the next
  // setPicked().
  selected_ = -1;
  endResetModel();
}

void AssessmentValueListModel::setPicked(const std::optional<AvailableAssessmentValue>& picked) {
  // -1 stands for no selected row, both without a pick and when the pick equals none of the
  // values. Among equal values the first one is selected.
  int next = -1;
  if (picked) {
    const auto found = std::find(values_.begin(), values_.end(), *picked);
    if (found != values_.end()) next = static_cast<int>(found - values_.begin());
  }
  if (next == selected_) return;
  const int before = selected_;
  selected_ = next;
  // Going from row 1 to row 3 refreshes just those two; a -1 on either side has no row to report.
  // selected_ is already updated, since views read the role again on this signal.
  for (const int row : {before, next}) {
    if (row >= 0) emit dataChanged(index(row), index(row), {SelectedRole});
  }
}

int AssessmentValueListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(values_.size());
}

QVariant AssessmentValueListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const AvailableAssessmentValue& v = values_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case DescriptionRole: return QString::fromStdString(v.description);
    case PictureRole: return QString::fromStdString(v.assessmentValueImage.value_or(""));
    case SelectedRole: return index.row() == selected_;
    default: return {};
  }
}

QHash<int, QByteArray> AssessmentValueListModel::roleNames() const {
  return {{DescriptionRole, "description"}, {PictureRole, "picture"}, {SelectedRole, "selected"}};
}

}  // namespace zolt
