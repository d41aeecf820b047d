#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "features/assessments/data/assessment.h"
#include "features/assessments/data/available_assessment_value.h"
#include "runtime/load_state.h"

namespace zolt {

struct AssessmentConfirmStateChanges;

// What the user has picked and confirmed for one assessment, and how its submission went.
struct AssessmentConfirmState {
  // The submission: false before any, loading while it runs, true after success, or its error.
  LoadState<bool> value = LoadState<bool>::data(false);
  Assessment assessment;
  // Picked on screen, not yet confirmed.
  std::optional<AvailableAssessmentValue> currentAvailableAssessmentValue;
  // The confirmed value of a one-sided assessment, or the confirmed left side of a bilateral one.
  std::optional<AvailableAssessmentValue> leftAvailableAssessmentValue;
  std::optional<AvailableAssessmentValue> rightAvailableAssessmentValue;

  bool operator==(const AssessmentConfirmState&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  AssessmentConfirmState copyWith(const AssessmentConfirmStateChanges& changes) const;
};

// Whether this change is the moment the left side of a bilateral test was confirmed: the left
// value appears, with nothing picked and no right value. Clearing the right side's pick later
// leaves a state of the same shape, but it is no such moment.
bool leftSideJustConfirmed(const AssessmentConfirmState& previous, const AssessmentConfirmState& next);

struct AssessmentConfirmStateChanges {
  std::optional<LoadState<bool>> value;
  std::optional<Assessment> assessment;
  std::optional<AvailableAssessmentValue> currentAvailableAssessmentValue;
  std::optional<AvailableAssessmentValue> leftAvailableAssessmentValue;
  std::optional<AvailableAssessmentValue> rightAvailableAssessmentValue;
};

}  // namespace zolt
