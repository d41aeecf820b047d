/*
 * Hashes, prints and copies what the preview hands to the confirm page.
 */
#include "features/assessments/domain/initial_assessments_confirm.h"

#include "runtime/record.h"

namespace zolt {

std::size_t InitialAssessmentsConfirm::hash() const {
  return hashFields(assessment, primaryAssessment, nextAssessment);
}

std::string InitialAssessmentsConfirm::toString() const {
  return recordText("InitialAssessmentsConfirm", "assessment", assessment, "primaryAssessment", primaryAssessment,
                    "nextAssessment", nextAssessment);
}

// The two optional members keep their value when the change is empty, so a copy cannot drop the
// primary or the next assessment; that takes a newly built record.
InitialAssessmentsConfirm InitialAssessmentsConfirm::copyWith(const InitialAssessmentsConfirmChanges& c) const {
  return InitialAssessmentsConfirm{c.assessment.value_or(assessment),
                                   c.primaryAssessment ? c.primaryAssessment : primaryAssessment,
                                   c.nextAssessment ? c.nextAssessment : nextAssessment};
}

}  // namespace zolt
