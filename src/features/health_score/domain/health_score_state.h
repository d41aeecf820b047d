#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/health_score/data/user_body_flag.h"

namespace zolt {

struct HealthScoreStateChanges;

// What the health score page shows: the score out of 100 and every flag of the user, in the
// backend's order, with whether the full list is shown. The rows shown derive from these.
struct HealthScoreState {
  // A list of at most this many flags is always shown whole; a longer one first shows
  // kShortListLimit - 1 of them, so the "SEE ALL" row never hides a single flag.
  static constexpr std::size_t kShortListLimit = 4;

  int score = 0;
  std::vector<UserBodyFlag> allBodyFlags;
  bool showAll = false;

  // The flags shown now: all of them, or the short list.
  std::vector<UserBodyFlag> userBodyFlags() const;
  int totalBodyFlags() const { return static_cast<int>(allBodyFlags.size()); }
  // Whether there is a longer list to switch to.
  bool hasShortList() const { return allBodyFlags.size() > kShortListLimit; }

  bool operator==(const HealthScoreState&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  HealthScoreState copyWith(const HealthScoreStateChanges& changes) const;
};

struct HealthScoreStateChanges {
  std::optional<int> score;
  std::optional<std::vector<UserBodyFlag>> allBodyFlags;
  std::optional<bool> showAll;
};

}  // namespace zolt
