#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

namespace zolt {

// The dashboard's entries for its list: title, subtitle, icon and the route each opens.
class DashboardEntryListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, IconRole, RouteRole };
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
};

}  // namespace zolt
