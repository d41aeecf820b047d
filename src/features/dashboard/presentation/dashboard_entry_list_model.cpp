/*
 * Exposes the fixed dashboard entries to QML as a read-only flat list. It keeps no rows of its own
 * and, as the entries do not change, needs no change signals.
 */
#include "features/dashboard/presentation/dashboard_entry_list_model.h"

#include "features/dashboard/domain/list_tile_data.h"

namespace zolt {

int DashboardEntryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(dashboardEntries().size());
}

QVariant DashboardEntryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  // The reference stays valid because dashboardEntries() returns a static vector.
  const ListTileData& entry = dashboardEntries()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case TitleRole: return QString::fromStdString(entry.title);
    case SubtitleRole: return QString::fromStdString(entry.subtitle);
    // Turns "assets/icon_minis.svg" into "qrc:/assets/icon_minis.svg", a URL into Qt's resource
    // system.
    case IconRole: return QString::fromStdString("qrc:/" + entry.iconAsset);
    case RouteRole: return QString::fromStdString(entry.route);
    default: return {};
  }
}

QHash<int, QByteArray> DashboardEntryListModel::roleNames() const {
  return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {IconRole, "iconAsset"}, {RouteRole, "route"}};
}

}  // namespace zolt
