#pragma once

#include <vector>

#include "features/assessments/data/assessment.h"
#include "features/assessments/data/user_assessment_value.h"
#include "runtime/cells.h"

namespace zolt {

// The catalogue of assessments, each marked done when the configured user has a value under its
// own id. Loads again when the user changes (showing loading) and after a submission marks it
// stale (keeping the previous list while it refreshes).
class AssessmentsListController : public AsyncNotifier<std::vector<Assessment>> {
 public:
  QCoro::Task<std::vector<Assessment>> build() override;

  // The backend's own has_user_data is replaced: only a value under an assessment's own id counts,
  // so a primary assessment is not done through its sub-assessments' values.
  static std::vector<Assessment> withUserData(std::vector<Assessment> catalogue,
                                              const std::vector<UserAssessmentValue>& values);
};

inline const AsyncNotifierCell<AssessmentsListController> assessmentsListController{Lifetime::autoDispose};

}  // namespace zolt
