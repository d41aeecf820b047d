#include "features/health_score/domain/health_score_state.h"

#include "runtime/record.h"

namespace zolt {

std::size_t HealthScoreState::hash() const { return hashFields(score, userBodyFlags, totalBodyFlags); }

std::string HealthScoreState::toString() const {
  return recordText("HealthScoreState", "score", score, "userBodyFlags", userBodyFlags, "totalBodyFlags",
                    totalBodyFlags);
}

HealthScoreState HealthScoreState::copyWith(const HealthScoreStateChanges& c) const {
  return HealthScoreState{c.score.value_or(score), c.userBodyFlags.value_or(userBodyFlags),
                          c.totalBodyFlags.value_or(totalBodyFlags)};
}

}  // namespace zolt
