/*
 * Checks the rule that decides which tiles of a list are open, without any user interface. Taps
 * and outside calls go into an ExpandedTileListState, and each call returns the indexes it
 * changed, the requested tile first and then the one closed to make room. The tests compare that
 * answer with two views of the same state, the flag per tile and the list of open tiles in opening
 * order, which must agree after each change.
 */
#include "common_widgets/expanded_tile_list_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolt {
namespace {

using Indexes = std::vector<std::size_t>;

// Collects the state of each tile through isExpanded, so that one comparison covers the whole list
// and also shows tiles that changed without being reported.
std::vector<bool> flags(const ExpandedTileListState& state) {
  std::vector<bool> result;
  for (std::size_t i = 0; i < state.count(); ++i) {
    result.push_back(state.isExpanded(i));
  }
  return result;
}

TEST(ExpandedTileListStateTest, StartsWithEveryTileCollapsed) {
  const ExpandedTileListState state(4);
  EXPECT_EQ(state.count(), 4u);
  EXPECT_EQ(state.maxOpened(), 1u);
  EXPECT_EQ(flags(state), std::vector<bool>(4, false));
  EXPECT_TRUE(state.openedTilesControllers().empty());
}

// One tap at a time on a list of four; each row checks the state after its tap.
TEST(ExpandedTileListStateTest, TapFollowsTheAccordionRule) {
  struct Step {
    std::string what;
    std::size_t index;
    bool enabled;
    Indexes changed;
    std::vector<bool> expanded;
    Indexes opened;
  };
  // The rows form one story: the expected state of a row is where the next one starts, so a row
  // cannot be moved or removed alone. For example, tile 1 is open after the first row, which is
  // why tapping tile 2 reports {2, 1}. The last row uses the largest std::size_t, an index that
  // would wrap to 0 if one were added to it before the range check.
  const std::vector<Step> steps = {
      {"open tile 1", 1, true, {1}, {false, true, false, false}, {1}},
      {"opening tile 2 closes tile 1", 2, true, {2, 1}, {false, false, true, false}, {2}},
      {"a disabled tile changes nothing", 0, false, {}, {false, false, true, false}, {2}},
      {"a disabled open tile cannot be closed", 2, false, {}, {false, false, true, false}, {2}},
      {"closing the open tile leaves none open", 2, true, {2}, {false, false, false, false}, {}},
      {"reopen after all closed", 3, true, {3}, {false, false, false, true}, {3}},
      {"opening tile 0 closes tile 3", 0, true, {0, 3}, {true, false, false, false}, {0}},
      {"past the end", 4, true, {}, {true, false, false, false}, {0}},
      {"far past the end", static_cast<std::size_t>(-1), true, {}, {true, false, false, false}, {0}},
  };
  // Created once outside the loop, because the rows build on each other.
  ExpandedTileListState state(4);
  for (const auto& step : steps) {
    EXPECT_EQ(state.tap(step.index, step.enabled), step.changed) << step.what;
    EXPECT_EQ(flags(state), step.expanded) << step.what;
    EXPECT_EQ(state.openedTilesControllers(), step.opened) << step.what;
  }
}

// Closing by collapse must also take the tile off the opened list; a stale entry there would make
// the next tap report a tile that is already closed.
TEST(ExpandedTileListStateTest, CollapseFromOutsideKeepsTheOpenedListConsistent) {
  ExpandedTileListState state(3);
  state.tap(0, true);

  EXPECT_EQ(state.collapse(0), Indexes{0});
  EXPECT_FALSE(state.isExpanded(0));
  EXPECT_TRUE(state.openedTilesControllers().empty());

  // Opening another tile afterwards has nothing to close.
  EXPECT_EQ(state.tap(1, true), Indexes{1});
  EXPECT_EQ(state.openedTilesControllers(), Indexes{1});
}

// Asking for the state a tile already has returns an empty list, and a tile opened twice is still
// listed once.
TEST(ExpandedTileListStateTest, ChangesThatAreNoChangeReportNothing) {
  ExpandedTileListState state(2);
  EXPECT_TRUE(state.collapse(0).empty());
  EXPECT_TRUE(state.setExpanded(1, false).empty());

  state.tap(1, true);
  EXPECT_TRUE(state.setExpanded(1, true).empty());
  EXPECT_EQ(state.openedTilesControllers(), Indexes{1});
}

// setExpanded follows the same limit as a tap: opening tile 2 while tile 0 is open closes tile 0
// and reports {2, 0}.
TEST(ExpandedTileListStateTest, OpeningFromOutsideKeepsAtMostOneOpen) {
  ExpandedTileListState state(3);
  EXPECT_EQ(state.setExpanded(0, true), Indexes{0});
  EXPECT_EQ(state.setExpanded(2, true), (Indexes{2, 0}));
  EXPECT_EQ(flags(state), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(state.openedTilesControllers(), Indexes{2});

  // A later tap sees only the tile that is really open.
  EXPECT_EQ(state.tap(1, true), (Indexes{1, 2}));
  EXPECT_EQ(state.openedTilesControllers(), Indexes{1});
}

// The first invalid index equals the count, here 2. Reading past the end answers false, and the
// tile that was open stays open.
TEST(ExpandedTileListStateTest, OutOfRangeIndexesChangeNothing) {
  ExpandedTileListState state(2);
  state.tap(0, true);
  EXPECT_TRUE(state.setExpanded(2, true).empty());
  EXPECT_TRUE(state.collapse(5).empty());
  EXPECT_FALSE(state.isExpanded(2));
  EXPECT_EQ(flags(state), (std::vector<bool>{true, false}));
  EXPECT_EQ(state.openedTilesControllers(), Indexes{0});
}

TEST(ExpandedTileListStateTest, EmptyListIgnoresEverything) {
  ExpandedTileListState state(0);
  EXPECT_EQ(state.count(), 0u);
  EXPECT_TRUE(state.tap(0, true).empty());
  EXPECT_FALSE(state.isExpanded(0));
  EXPECT_TRUE(state.openedTilesControllers().empty());
}

// With a limit of 2, tiles 0 and 1 are both open, and opening tile 3 closes tile 0 because it was
// opened first, which leaves {1, 3}.
TEST(ExpandedTileListStateTest, ALargerLimitClosesTheOldestOpenTile) {
  ExpandedTileListState state(4, 2);
  state.tap(0, true);
  state.tap(1, true);
  EXPECT_EQ(state.openedTilesControllers(), (Indexes{0, 1}));

  EXPECT_EQ(state.tap(3, true), (Indexes{3, 0}));
  EXPECT_EQ(flags(state), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(state.openedTilesControllers(), (Indexes{1, 3}));
}

}  // namespace
}  // namespace zolt
