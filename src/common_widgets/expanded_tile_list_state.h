#pragma once

#include <cstddef>
#include <vector>

namespace zolt {

// What an expandable tile list remembers: one expanded flag per tile and the tiles open right
// now, oldest first. Opening a tile when the limit is reached closes the oldest open one, so with
// the limit of 1 opening a tile closes the one that was open.
// Every change returns the indexes whose flag changed, in the order they changed, so a view
// model can notify exactly those tiles. Indexes outside the list change nothing.
class ExpandedTileListState {
 public:
  explicit ExpandedTileListState(std::size_t itemCount, std::size_t maxOpened = 1);

  std::size_t count() const { return expanded_.size(); }
  std::size_t maxOpened() const { return maxOpened_; }
  bool isExpanded(std::size_t index) const;
  const std::vector<std::size_t>& openedTilesControllers() const { return opened_; }

  // A tap on a tile header: a disabled tile ignores it, an enabled one toggles.
  std::vector<std::size_t> tap(std::size_t index, bool enabled);
  std::vector<std::size_t> collapse(std::size_t index);
  std::vector<std::size_t> setExpanded(std::size_t index, bool expanded);

 private:
  void open(std::size_t index, std::vector<std::size_t>& changed);
  void close(std::size_t index, std::vector<std::size_t>& changed);

  std::vector<bool> expanded_;
  std::vector<std::size_t> opened_;
  std::size_t maxOpened_;
};

}  // namespace zolt
