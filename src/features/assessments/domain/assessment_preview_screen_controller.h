#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "features/assessments/data/assessment.h"
#include "features/assessments/domain/initial_assessments_confirm.h"
#include "runtime/cells.h"

namespace zolt {

// Loads one assessment for its preview and works out what the confirm page will score: the
// sub-assessment that comes first, or the assessment itself, and the entry after it in the
// user's list as that list stands when the assessment arrives.
class AssessmentPreviewScreenController : public AsyncNotifier<InitialAssessmentsConfirm> {
 public:
  explicit AssessmentPreviewScreenController(std::int64_t assessmentId) : assessmentId_(assessmentId) {}

  QCoro::Task<InitialAssessmentsConfirm> build() override;

  // The entry after the first one with this id; the list's first entry when none has it.
  static std::optional<Assessment> nextAfter(const std::vector<Assessment>& list, std::int64_t id);

 private:
  std::int64_t assessmentId_;
};

inline const AsyncNotifierFamily<AssessmentPreviewScreenController, std::int64_t> assessmentPreviewScreenController{
    Lifetime::autoDispose};

}  // namespace zolt
