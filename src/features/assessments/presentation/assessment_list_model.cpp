/*
 * Serves a vector of assessments to QML as a flat list that is replaced as a whole, never row by
 * row.
 */
#include "features/assessments/presentation/assessment_list_model.h"

namespace zolt {

void AssessmentListModel::setAssessments(std::vector<Assessment> assessments) {
  // An equal list causes no reset, so a refresh that brings nothing new does not make the views
  // rebuild their rows.
  if (assessments == assessments_) return;
  beginResetModel();
  assessments_ = std::move(assessments);
  endResetModel();
}

int AssessmentListModel::rowCount(const QModelIndex& parent) const {
  // Qt asks for the children of a row through a valid parent; a flat list has none.
  return parent.isValid() ? 0 : static_cast<int>(assessments_.size());
}

QVariant AssessmentListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const Assessment& a = assessments_[static_cast<std::size_t>(index.row())];
  switch (role) {
    // Stored as qint64, the type AssessmentsListPageModel::openAssessment() takes.
    case IdRole: return QVariant::fromValue(static_cast<qint64>(a.id));
    case LabelRole: return QString::fromStdString(a.label);
    case DescriptionRole: return QString::fromStdString(a.description);
    case ThumbnailRole: return QString::fromStdString(a.assessmentThumbnail);
    case DoneRole: return a.hasUserData;
    default: return {};
  }
}

QHash<int, QByteArray> AssessmentListModel::roleNames() const {
  return {{IdRole, "assessmentId"},
          {LabelRole, "label"},
          {DescriptionRole, "description"},
          {ThumbnailRole, "thumbnail"},
          {DoneRole, "done"}};
}

}  // namespace zolt
