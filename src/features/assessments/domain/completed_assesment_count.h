#pragma once

#include <vector>

#include "features/assessments/data/assessment.h"
#include "features/assessments/domain/assessments_list_controller.h"
#include "runtime/cells.h"

namespace zolt {

// How many assessments of the list the user has done; 0 unless the list holds a settled value,
// so also while it loads again after being marked stale and after a failed reload.
int completedAssesmentCountOf(const LoadState<std::vector<Assessment>>& list);

int buildCompletedAssesmentCount(Ref& ref);

inline const ComputedCell<int> completedAssesmentCount{buildCompletedAssesmentCount, Lifetime::autoDispose};

}  // namespace zolt
