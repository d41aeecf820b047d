/*
 * Declares the flat, read-only list model that AssessmentsListPageModel owns, fills and hands to
 * QML.
 */
#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "features/assessments/data/assessment.h"

namespace zolt {

// The rows of the assessment list: one per assessment, in the catalogue's order.
class AssessmentListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Given by the assessment list page")

 public:
  // Numbered from above Qt::UserRole to stay clear of Qt's built-in roles. A new role also needs a
  // case in data() and a name in roleNames().
  enum Role { IdRole = Qt::UserRole + 1, LabelRole, DescriptionRole, ThumbnailRole, DoneRole };
  Q_ENUM(Role)

  using QAbstractListModel::QAbstractListModel;

  void setAssessments(std::vector<Assessment> assessments);
  const std::vector<Assessment>& assessments() const { return assessments_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Assessment> assessments_;
};

}  // namespace zolt
