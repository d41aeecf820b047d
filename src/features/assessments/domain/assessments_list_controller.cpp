#include "features/assessments/domain/assessments_list_controller.h"

#include <string>
#include <unordered_set>

#include "features/assessments/data/assessments_repository.h"
#include "persistence/module_keys_manager.h"

namespace zolt {

QCoro::Task<std::vector<Assessment>> AssessmentsListController::build() {
  // Everything from the container is read before the first suspension.
  const std::string userId = ref().watch(moduleKeysManager.select(&ModuleKeys::userId));
  const auto repository = ref().watch(assessmentRepository);
  const auto token = ref().buildToken();

  auto catalogueFetch = repository->getAssessments();
  std::vector<Assessment> catalogue = co_await catalogueFetch;
  // No second request for a list that is gone or that a newer load has replaced.
  token.throwIfAbandoned();
  auto valuesFetch = repository->getUserAssessmentsValues(userId);
  const std::vector<UserAssessmentValue> values = co_await valuesFetch;
  token.throwIfAbandoned();
  co_return withUserData(std::move(catalogue), values);
}

std::vector<Assessment> AssessmentsListController::withUserData(std::vector<Assessment> catalogue,
                                                                const std::vector<UserAssessmentValue>& values) {
  std::unordered_set<std::int64_t> done;
  for (const auto& value : values) done.insert(value.assessmentId);
  for (auto& assessment : catalogue) assessment.hasUserData = done.contains(assessment.id);
  return catalogue;
}

}  // namespace zolt
