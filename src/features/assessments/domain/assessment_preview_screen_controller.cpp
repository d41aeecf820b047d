#include "features/assessments/domain/assessment_preview_screen_controller.h"

#include <algorithm>
#include <iterator>

#include "features/assessments/data/assessments_repository.h"
#include "features/assessments/domain/assessments_list_controller.h"

namespace zolt {

namespace {

// The user's list as it stands, neither waited for nor watched: its last value (also while it
// loads again or after a failed reload), nothing while it never had one, and its error when it
// failed without ever having had a value. A list nobody shows is not loaded just for this.
std::vector<Assessment> currentListOf(Ref& ref) {
  if (!ref.container().exists(assessmentsListController)) return {};
  const LoadState<std::vector<Assessment>> list = ref.read(assessmentsListController);
  if (list.value()) return *list.value();
  if (list.hasError()) std::rethrow_exception(list.error());
  return {};
}

}  // namespace

QCoro::Task<InitialAssessmentsConfirm> AssessmentPreviewScreenController::build() {
  const auto repository = ref().watch(assessmentRepository);
  const auto token = ref().buildToken();
  auto fetch = repository->getAssessment(assessmentId_);
  const Assessment fetched = co_await fetch;
  // The list is read below through this cell's ref: only while this build is still current.
  token.throwIfAbandoned();
  std::vector<Assessment> subAssessments = fetched.subAssessments;
  std::stable_sort(subAssessments.begin(), subAssessments.end(), [](const Assessment& a, const Assessment& b) {
    return a.subAssessmentOrder < b.subAssessmentOrder;
  });
  InitialAssessmentsConfirm confirm = subAssessments.empty()
                                          ? InitialAssessmentsConfirm{fetched, std::nullopt, std::nullopt}
                                          : InitialAssessmentsConfirm{subAssessments.front(), fetched, std::nullopt};
  confirm.nextAssessment = nextAfter(currentListOf(ref()), fetched.id);
  co_return confirm;
}

std::optional<Assessment> AssessmentPreviewScreenController::nextAfter(const std::vector<Assessment>& list,
                                                                       std::int64_t id) {
  const auto found = std::find_if(list.begin(), list.end(), [id](const Assessment& a) { return a.id == id; });
  const auto next = found == list.end() ? list.begin() : std::next(found);
  if (next == list.end()) return std::nullopt;
  return *next;
}

}  // namespace zolt
