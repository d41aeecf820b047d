#include "features/assessments/domain/assessments_list_controller.h"

#include <string>
#include <unordered_set>

#include "features/assessments/data/assessments_repository.h"
#include "persistence/module_keys_manager.h"

namespace zolt {

QCoro::Task<std::vector<Assessment>> AssessmentsListController::build() {
  Ref& ref = this->ref();
  // Everything from the container is read before the first suspension.
  const std::string userId = ref.watch(moduleKeysManager.select(&ModuleKeys::userId));
  const auto repository = ref.watch(assessmentRepository);
  const std::uint64_t build = ++builds_;

  std::vector<Assessment> catalogue = co_await repository->getAssessments();
  // The repository reaches the backend through the container: not once this cell is gone, and
  // not for a load that a newer one has replaced (its result is dropped anyway).
  if (!ref.mounted() || build != builds_) throw Exception("Assessment list load was abandoned");
  const std::vector<UserAssessmentValue> values = co_await repository->getUserAssessmentsValues(userId);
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
