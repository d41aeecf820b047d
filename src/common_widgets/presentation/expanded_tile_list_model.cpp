/*
 * Keeps the tiles' controllers and the accordion state in step. Whoever changes a controller, its
 * signal leads to follow(), which updates state_ and then writes the result back to the other
 * controllers.
 */
#include "common_widgets/presentation/expanded_tile_list_model.h"

#include <algorithm>

#include <QQmlEngine>

namespace zolt {

ExpandedTileListModel::ExpandedTileListModel(QObject* parent) : QObject(parent) {}

void ExpandedTileListModel::setCount(int count) {
  count = std::max(count, 0);
  // An equal count keeps the controllers and whichever tile is open.
  if (count == this->count()) return;
  for (ExpandedTileController* controller : controllers_) delete controller;
  controllers_.clear();
  state_ = ExpandedTileListState(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    auto* controller = new ExpandedTileController(this);
    // Tiles come and go as the list scrolls; the controllers stay with the list.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    // The captured index stays right because a new count replaces every controller.
    connect(controller, &ExpandedTileController::expandedChanged, this, [this, i] { follow(i); });
    controllers_.push_back(controller);
  }
  emit countChanged();
}

ExpandedTileController* ExpandedTileListModel::controller(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return controllers_[static_cast<std::size_t>(index)];
}

bool ExpandedTileListModel::isExpanded(int index) const {
  return index >= 0 && state_.isExpanded(static_cast<std::size_t>(index));
}

void ExpandedTileListModel::tap(int index, bool enabled) {
  if (!enabled) return;
  if (ExpandedTileController* tapped = controller(index)) tapped->toggle();
}

void ExpandedTileListModel::follow(std::size_t index) {
  // Writing to the controllers below emits expandedChanged again. With tile 1 open and tile 3
  // tapped, follow(3) closes tile 1, whose signal calls follow(1), and that returns here.
  if (syncing_) return;
  syncing_ = true;
  const auto changed = state_.setExpanded(index, controllers_[index]->expanded());
  for (const std::size_t other : changed) controllers_[other]->setExpanded(state_.isExpanded(other));
  syncing_ = false;
}

}  // namespace zolt
