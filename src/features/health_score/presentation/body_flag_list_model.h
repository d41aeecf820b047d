#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include "features/health_score/data/user_body_flag.h"

namespace zolt {

// The rows of the body segment list: label, status colour, and the alternating background.
class BodyFlagListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page model")

 public:
  enum Role { LabelRole = Qt::UserRole + 1, StatusColorRole, BackgroundRole };

  using QAbstractListModel::QAbstractListModel;

  void setFlags(std::vector<UserBodyFlag> flags);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Rows at even positions (the first, third, ...) are beige, the others white.
  static QColor backgroundOf(int row);
  // The square of a flagged body segment; a status the module does not know is black.
  static QColor statusColorOf(BodyFlagStatus status);

 private:
  std::vector<UserBodyFlag> flags_;
};

}  // namespace zolt
