/*
 * Hashes, prints and copies the confirm state, and recognises the change that ends the left side.
 * The confirm page asks that last question with two successive states.
 */
#include "features/assessments/domain/assessment_confirm_state.h"

#include "runtime/record.h"

namespace zolt {

namespace {

// Over what LoadState's == compares, so equal states hash alike.
std::size_t hashOfLoadState(const LoadState<bool>& state) {
  return hashFields(state.isLoading(), state.isRefreshing(), state.isReloading(), state.value(), state.hasError(),
                    state.errorText());
}

}  // namespace

std::size_t AssessmentConfirmState::hash() const {
  return hashFields(hashOfLoadState(value), assessment, currentAvailableAssessmentValue, leftAvailableAssessmentValue,
                    rightAvailableAssessmentValue);
}

std::string AssessmentConfirmState::toString() const {
  return recordText("AssessmentConfirmState", "value", value, "assessment", assessment,
                    "currentAvailableAssessmentValue", currentAvailableAssessmentValue, "leftAvailableAssessmentValue",
                    leftAvailableAssessmentValue, "rightAvailableAssessmentValue", rightAvailableAssessmentValue);
}

// An empty change keeps what is there, so starting a submission with only value set carries the
// confirmed sides along. Clearing a side takes a newly built state, as in the controller's
// resetValues.
AssessmentConfirmState AssessmentConfirmState::copyWith(const AssessmentConfirmStateChanges& c) const {
  return AssessmentConfirmState{
      c.value.value_or(value), c.assessment.value_or(assessment),
      c.currentAvailableAssessmentValue ? c.currentAvailableAssessmentValue : currentAvailableAssessmentValue,
      c.leftAvailableAssessmentValue ? c.leftAvailableAssessmentValue : leftAvailableAssessmentValue,
      c.rightAvailableAssessmentValue ? c.rightAvailableAssessmentValue : rightAvailableAssessmentValue};
}

// Relies on the pick moving to the left in one state change: with pick 3, previous has current 3
// and no left, next has left 3 and no current. If left were published before current was emptied,
// neither change would pass.
bool leftSideJustConfirmed(const AssessmentConfirmState& previous, const AssessmentConfirmState& next) {
  return next.assessment.isBilateral && !previous.leftAvailableAssessmentValue && next.leftAvailableAssessmentValue &&
         !next.currentAvailableAssessmentValue && !next.rightAvailableAssessmentValue;
}

}  // namespace zolt
