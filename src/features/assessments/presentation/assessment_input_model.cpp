/*
 * Ties a value input to the confirm controller of its page's assessment. Picks go out through
 * pick(), and the resulting state comes back through the listener, which redraws the input. The
 * page has to be set before attached() runs, because setPage() does not start the listening.
 */
#include "features/assessments/presentation/assessment_input_model.h"

#include "features/assessments/domain/assessment_confirm_controller.h"
#include "runtime/container.h"

namespace zolt {

void AssessmentInputModel::setPage(AssessmentConfirmPageModel* page) {
  if (page == page_) return;
  page_ = page;
  emit pageChanged();
}

bool AssessmentInputModel::resetsSliders(const AssessmentConfirmState& previous, const AssessmentConfirmState& next) {
  if (previous == next) return false;
  const bool allCleared = !next.currentAvailableAssessmentValue && !next.leftAvailableAssessmentValue &&
                          !next.rightAvailableAssessmentValue;
  return leftSideJustConfirmed(previous, next) || allCleared;
}

// Without a page this falls back to a default-constructed member, so subclasses always get a valid
// reference.
const Assessment& AssessmentInputModel::assessment() const { return page_ ? page_->assessment() : noAssessment_; }

void AssessmentInputModel::attached() {
  if (!page_) return;
  controller_ = container().listen<AssessmentConfirmState>(
      assessmentConfirmController(assessment()),
      [this](const AssessmentConfirmState* previous, const AssessmentConfirmState& next) {
        // Stored before the hook and the signal, so that code reading state() from either sees the
        // new values.
        state_ = next;
        onState(previous, next);
        emit changed();
      },
      true);
}

void AssessmentInputModel::pick(std::optional<AvailableAssessmentValue> value) {
  if (!isAttached() || !page_) return;
  container().notifier(assessmentConfirmController(assessment())).setAssessmentValue(std::move(value));
}

}  // namespace zolt
