/*
 * Keeps the usage counters in one keep-alive cell that starts at zero. Each increment reads the
 * current state, copies it with one counter raised and sets the result as the new state.
 */
#pragma once

#include "persistence/usage_data.h"
#include "runtime/cells.h"

namespace zolt {

// The usage counters since the last "getResult" (which invalidates this cell).
class UsageDataManager : public Notifier<UsageData> {
 public:
  UsageData build() override { return UsageData{}; }
  void incrementAssessmentsSubmitted() {
    // Only the named member is set; the others stay nullopt, so copyWith() carries them over. With
    // 2 submitted, the new state has 3 and the rest unchanged.
    setState(state().copyWith({.assessmentsSubmitted = state().assessmentsSubmitted + 1}));
  }
  void incrementExercisesViewed() { setState(state().copyWith({.exercisesViewed = state().exercisesViewed + 1})); }
  void incrementWorkoutsStarted() { setState(state().copyWith({.workoutsStarted = state().workoutsStarted + 1})); }
  void incrementWorkoutsCompleted() {
    setState(state().copyWith({.workoutsCompleted = state().workoutsCompleted + 1}));
  }
};

inline const NotifierCell<UsageDataManager> usageDataManager{Lifetime::keepAlive};

}  // namespace zolt
