#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/assessments/data/assessments_repository.h"
#include "support/fake_call.h"

namespace zolt {

// The assessments repository as a test sets it up; see FakeCall for answers, delays and calls.
class FakeAssessmentsRepository final : public IAssessmentsRepository {
 public:
  QCoro::Task<std::vector<Assessment>> getAssessments() override { return catalogue(); }
  QCoro::Task<Assessment> getAssessment(std::int64_t id) override { return assessment(id); }
  QCoro::Task<std::vector<UserAssessmentValue>> getUserAssessmentsValues(std::string userId) override {
    return values(std::move(userId));
  }
  QCoro::Task<bool> submitAssessmentValue(std::string userId, std::int64_t assessmentId, std::string value,
                                          std::optional<std::string> rightValue, bool isBilateral) override {
    return submit(std::move(userId), assessmentId, std::move(value), std::move(rightValue), isBilateral);
  }

  std::vector<std::string> journal;  // every call in order: "catalogue", "assessment 2", "values u1"
  FakeCall<std::vector<Assessment>> catalogue{journal, "catalogue"};
  FakeCall<Assessment, std::int64_t> assessment{journal, "assessment"};
  FakeCall<std::vector<UserAssessmentValue>, std::string> values{journal, "values"};
  // The user, the assessment, the value, the right side's value and whether it is bilateral.
  FakeCall<bool, std::string, std::int64_t, std::string, std::optional<std::string>, bool> submit{journal, "submit"};
};

}  // namespace zolt
