/*
 * Counts the assessments marked as done and counts again when the watched list changes.
 */
#include "features/assessments/domain/completed_assesment_count.h"

#include <algorithm>

namespace zolt {

int completedAssesmentCountOf(const LoadState<std::vector<Assessment>>& list) {
  // Loading and error are tested before the value, since a reloading list can still carry its old
  // one.
  if (list.isLoading() || list.hasError() || !list.value()) return 0;
  return static_cast<int>(
      std::count_if(list.value()->begin(), list.value()->end(), [](const Assessment& a) { return a.hasUserData; }));
}

int buildCompletedAssesmentCount(Ref& ref) { return completedAssesmentCountOf(ref.watch(assessmentsListController)); }

}  // namespace zolt
