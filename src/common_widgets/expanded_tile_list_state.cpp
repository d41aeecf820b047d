/*
 * Tracks which tiles of a list are expanded and closes the longest open ones once a limit is
 * reached. Flags by index answer queries, while a second list holds the open indices in opening
 * order, and the two change together. Each change returns the indices that flipped, the requested
 * one first.
 */
#include "common_widgets/expanded_tile_list_state.h"

#include <algorithm>

namespace zolt {

ExpandedTileListState::ExpandedTileListState(std::size_t itemCount, std::size_t maxOpened)
    : expanded_(itemCount, false), maxOpened_(maxOpened) {}

bool ExpandedTileListState::isExpanded(std::size_t index) const { return index < expanded_.size() && expanded_[index]; }

std::vector<std::size_t> ExpandedTileListState::tap(std::size_t index, bool enabled) {
  if (!enabled) {
    return {};
  }
  return setExpanded(index, !isExpanded(index));
}

std::vector<std::size_t> ExpandedTileListState::collapse(std::size_t index) { return setExpanded(index, false); }

std::vector<std::size_t> ExpandedTileListState::setExpanded(std::size_t index, bool expanded) {
  std::vector<std::size_t> changed;
  // Skipping a state already held also keeps an index from entering opened_ twice.
  if (index >= expanded_.size() || expanded_[index] == expanded) {
    return changed;
  }
  if (expanded) {
    open(index, changed);
  } else {
    close(index, changed);
  }
  return changed;
}

// With a limit of 2 and opened_ {0, 1}, opening 3 gives changed {3, 0} and opened_ {1, 3}.
void ExpandedTileListState::open(std::size_t index, std::vector<std::size_t>& changed) {
  expanded_[index] = true;
  changed.push_back(index);
  // Opening from outside follows the same rule as a tap, so the limit always holds.
  while (!opened_.empty() && opened_.size() >= maxOpened_) {
    const std::size_t oldest = opened_.front();
    opened_.erase(opened_.begin());
    expanded_[oldest] = false;
    changed.push_back(oldest);
  }
  opened_.push_back(index);
}

void ExpandedTileListState::close(std::size_t index, std::vector<std::size_t>& changed) {
  expanded_[index] = false;
  changed.push_back(index);
  std::erase(opened_, index);
}

}  // namespace zolt
