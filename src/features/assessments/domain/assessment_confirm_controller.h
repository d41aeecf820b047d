#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/assessments/data/assessment.h"
#include "features/assessments/data/available_assessment_value.h"
#include "features/assessments/domain/assessment_confirm_state.h"
#include "runtime/cells.h"

namespace zolt {

// Scoring one assessment: the value picked on screen, the confirmed value (or left then right
// side of a bilateral test) and the submission. One instance per assessment (equal records share
// it), kept for the life of the module so that coming back finds the values where they were.
class AssessmentConfirmController : public Notifier<AssessmentConfirmState> {
 public:
  explicit AssessmentConfirmController(Assessment assessment) : assessment_(std::move(assessment)) {}

  AssessmentConfirmState build() override;

  // The pick on screen; null clears it.
  void setAssessmentValue(std::optional<AvailableAssessmentValue> value);
  // Confirms the pick: the value of a one-sided assessment, then submits; for a bilateral one the
  // left side, then the right side, and submits once both are confirmed.
  void confirm();
  // Sends the confirmed values, then marks the list stale and counts the submission, whatever
  // the outcome. The values are cleared after a failure too: the user enters them again.
  void submit();
  // Back to nothing picked or confirmed; the submission's outcome stays.
  void resetValues();

 private:
  // The request with the confirmed values; the outcome is the backend's answer.
  QCoro::Task<bool> send();

  Assessment assessment_;
};

inline const NotifierFamily<AssessmentConfirmController, Assessment> assessmentConfirmController{Lifetime::keepAlive};

}  // namespace zolt
