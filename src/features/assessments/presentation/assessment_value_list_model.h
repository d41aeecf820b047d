#pragma once

#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "features/assessments/data/available_assessment_value.h"

namespace zolt {

// The answers of an assessment, in order, each marked when it is the value picked on screen.
class AssessmentValueListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Given by the value inputs")

 public:
  enum Role { DescriptionRole = Qt::UserRole + 1, PictureRole, SelectedRole };
  Q_ENUM(Role)

  using QAbstractListModel::QAbstractListModel;

  void setValues(std::vector<AvailableAssessmentValue> values);
  // The row equal to the pick (structural equality) is selected; at most one is.
  void setPicked(const std::optional<AvailableAssessmentValue>& picked);
  const std::vector<AvailableAssessmentValue>& values() const { return values_; }
  int selectedRow() const { return selected_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<AvailableAssessmentValue> values_;
  int selected_ = -1;
};

}  // namespace zolt
