#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "features/assessments/data/assessment.h"

namespace zolt {

struct InitialAssessmentsConfirmChanges;

// What the confirm page is to score, as the preview hands it over.
struct InitialAssessmentsConfirm {
  // A sub-assessment, or an assessment that has none.
  Assessment assessment;
  // The assessment whose sub-assessment is scored; absent when it has no sub-assessments.
  std::optional<Assessment> primaryAssessment;
  // The entry after this one in the user's list, offered once this one is done.
  std::optional<Assessment> nextAssessment;

  bool operator==(const InitialAssessmentsConfirm&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  InitialAssessmentsConfirm copyWith(const InitialAssessmentsConfirmChanges& changes) const;
};

struct InitialAssessmentsConfirmChanges {
  std::optional<Assessment> assessment;
  std::optional<Assessment> primaryAssessment;
  std::optional<Assessment> nextAssessment;
};

}  // namespace zolt
