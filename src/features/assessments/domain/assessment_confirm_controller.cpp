#include "features/assessments/domain/assessment_confirm_controller.h"

#include <string>
#include <utility>

#include "features/assessments/data/assessments_repository.h"
#include "features/assessments/domain/assessments_list_controller.h"
#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"

namespace zolt {

AssessmentConfirmState AssessmentConfirmController::build() {
  return AssessmentConfirmState{LoadState<bool>::data(false), assessment_, std::nullopt, std::nullopt, std::nullopt};
}

void AssessmentConfirmController::setAssessmentValue(std::optional<AvailableAssessmentValue> value) {
  AssessmentConfirmState next = state();
  next.currentAvailableAssessmentValue = std::move(value);
  setState(std::move(next));
}

void AssessmentConfirmController::confirm() {
  AssessmentConfirmState next = state();
  auto& current = next.currentAvailableAssessmentValue;
  auto& left = next.leftAvailableAssessmentValue;
  auto& right = next.rightAvailableAssessmentValue;
  bool complete = true;
  if (next.assessment.isBilateral) {
    // Each check sees what the one before it left: the first confirmation stores the left side
    // only, since the right one then finds nothing picked.
    if (!left && !right) left = std::exchange(current, std::nullopt);
    if (left && !right) right = std::exchange(current, std::nullopt);
    complete = left && right;
  } else {
    left = std::exchange(current, std::nullopt);
  }
  setState(std::move(next));
  if (complete) {
    // Runs on by itself; it ends on the event loop when the backend answers.
    submit();
  }
}

void AssessmentConfirmController::submit() {
  setState(state().copyWith({.value = LoadState<bool>::loading()}));
  afterwards(send(), [this](LoadState<bool> outcome) {
    // From the state as it is now, not as it was when the request left.
    setState(AssessmentConfirmState{std::move(outcome), state().assessment, std::nullopt, std::nullopt, std::nullopt});
    ref().invalidate(assessmentsListController);
    ref().notifier(usageDataManager).incrementAssessmentsSubmitted();
  });
}

QCoro::Task<bool> AssessmentConfirmController::send() {
  const std::string userId = ref().read(moduleKeysManager.select(&ModuleKeys::userId));
  const auto repository = ref().read(assessmentRepository);
  const AssessmentConfirmState& sent = state();
  if (!sent.leftAvailableAssessmentValue) throw Exception("No confirmed value to submit");
  std::optional<std::string> rightValue;
  if (sent.rightAvailableAssessmentValue) rightValue = sent.rightAvailableAssessmentValue->value;
  auto submission = repository->submitAssessmentValue(userId, sent.assessment.id, sent.leftAvailableAssessmentValue->value,
                                                      std::move(rightValue), sent.assessment.isBilateral);
  // Only locals from here: the cell may be gone when the answer comes.
  co_return co_await submission;
}

void AssessmentConfirmController::resetValues() {
  setState(AssessmentConfirmState{state().value, state().assessment, std::nullopt, std::nullopt, std::nullopt});
}

}  // namespace zolt
