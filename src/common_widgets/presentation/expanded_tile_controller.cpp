/*
 * Holds a tile's open flag and signals only when the value differs.
 */
#include "common_widgets/presentation/expanded_tile_controller.h"

namespace zolt {

void ExpandedTileController::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  emit expandedChanged();
}

}  // namespace zolt
