#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "features/assessments/data/assessment.h"
#include "features/assessments/data/user_assessment_value.h"
#include "runtime/cells.h"
#include "services/api_client.h"

namespace zolt {

class IAssessmentsRepository {
 public:
  virtual ~IAssessmentsRepository() = default;
  virtual QCoro::Task<std::vector<Assessment>> getAssessments() = 0;
  virtual QCoro::Task<Assessment> getAssessment(std::int64_t id) = 0;
  // A backend that answers "success" false gives an empty list: the user has no values yet.
  virtual QCoro::Task<std::vector<UserAssessmentValue>> getUserAssessmentsValues(std::string userId) = 0;
  // value is the one-sided value, or the left side of a bilateral assessment.
  virtual QCoro::Task<bool> submitAssessmentValue(std::string userId, std::int64_t assessmentId, std::string value,
                                                  std::optional<std::string> rightValue, bool isBilateral) = 0;
};

// The assessment catalogue and the values users submit, from the backend.
class AssessmentsRepository final : public IAssessmentsRepository {
 public:
  explicit AssessmentsRepository(HttpClient client) : client_(std::move(client)) {}
  QCoro::Task<std::vector<Assessment>> getAssessments() override;
  QCoro::Task<Assessment> getAssessment(std::int64_t id) override;
  QCoro::Task<std::vector<UserAssessmentValue>> getUserAssessmentsValues(std::string userId) override;
  QCoro::Task<bool> submitAssessmentValue(std::string userId, std::int64_t assessmentId, std::string value,
                                          std::optional<std::string> rightValue, bool isBilateral) override;

 private:
  HttpClient client_;
};

inline const ComputedCell<std::shared_ptr<IAssessmentsRepository>> assessmentRepository{
    [](Ref& ref) -> std::shared_ptr<IAssessmentsRepository> {
      return std::make_shared<AssessmentsRepository>(ref.watch(httpClient));
    },
    Lifetime::keepAlive};

}  // namespace zolt
