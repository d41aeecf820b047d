/*
 * Picks the rows to show from the full list of flags, and gives the state its hash, text form and
 * changed copies.
 */
#include "features/health_score/domain/health_score_state.h"

#include "runtime/record.h"

namespace zolt {

std::vector<UserBodyFlag> HealthScoreState::userBodyFlags() const {
  if (showAll || !hasShortList()) return allBodyFlags;
  // With 5 flags and a limit of 4, this copies the first 3 and hides 2. The hasShortList() test
  // above keeps the end iterator inside the list.
  return std::vector<UserBodyFlag>(allBodyFlags.begin(), allBodyFlags.begin() + (kShortListLimit - 1));
}

std::size_t HealthScoreState::hash() const { return hashFields(score, allBodyFlags, showAll); }

std::string HealthScoreState::toString() const {
  return recordText("HealthScoreState", "score", score, "allBodyFlags", allBodyFlags, "showAll", showAll);
}

HealthScoreState HealthScoreState::copyWith(const HealthScoreStateChanges& c) const {
  return HealthScoreState{c.score.value_or(score), c.allBodyFlags.value_or(allBodyFlags), c.showAll.value_or(showAll)};
}

}  // namespace zolt
