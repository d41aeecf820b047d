#pragma once

#include <cstddef>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "common_widgets/expanded_tile_list_state.h"
#include "common_widgets/presentation/expanded_tile_controller.h"

namespace zolt {

// The accordion of a tile list: one controller per tile, all collapsed at first, and at most one
// tile open. A tile opened through its controller (by a tap or from outside) closes the one that
// was open; a disabled tile ignores taps. A new item count starts afresh with every tile closed,
// so a tile never lacks its controller.
class ExpandedTileListModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)

 public:
  explicit ExpandedTileListModel(QObject* parent = nullptr);

  int count() const { return static_cast<int>(controllers_.size()); }
  void setCount(int count);

  // The controller of a tile; null outside the list.
  Q_INVOKABLE zolt::ExpandedTileController* controller(int index) const;
  Q_INVOKABLE bool isExpanded(int index) const;
  // A tap on a tile's header.
  Q_INVOKABLE void tap(int index, bool enabled);

 signals:
  void countChanged();

 private:
  // Brings the accordion in line with a controller that changed, then the controllers with it.
  void follow(std::size_t index);

  ExpandedTileListState state_{0};
  std::vector<ExpandedTileController*> controllers_;
  bool syncing_ = false;
};

}  // namespace zolt
