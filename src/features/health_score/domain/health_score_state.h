#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/health_score/data/user_body_flag.h"

namespace zolt {

struct HealthScoreStateChanges;

// What the health score page shows: the score out of 100, the flags shown now (the short or the
// full list) and how many flags there are in all.
struct HealthScoreState {
  int score = 0;
  std::vector<UserBodyFlag> userBodyFlags;
  int totalBodyFlags = 0;

  bool operator==(const HealthScoreState&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  HealthScoreState copyWith(const HealthScoreStateChanges& changes) const;
};

struct HealthScoreStateChanges {
  std::optional<int> score;
  std::optional<std::vector<UserBodyFlag>> userBodyFlags;
  std::optional<int> totalBodyFlags;
};

}  // namespace zolt
