#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "features/assessments/domain/assessment_confirm_state.h"
#include "features/assessments/domain/initial_assessments_confirm.h"
#include "runtime/exception.h"

namespace zolt {
namespace {

Assessment assessment(std::int64_t id) {
  Assessment a;
  a.id = id;
  a.label = "Assessment " + std::to_string(id);
  return a;
}

AvailableAssessmentValue pick(const std::string& value) {
  AvailableAssessmentValue v;
  v.value = value;
  return v;
}

LoadState<bool> failed(const std::string& message) {
  return LoadState<bool>::failure(std::make_exception_ptr(Exception(message)));
}

TEST(AssessmentDomainRecordsTest, TextFormsNameEveryFieldInOrder) {
  const InitialAssessmentsConfirm confirm{assessment(21), std::nullopt, assessment(3)};
  EXPECT_EQ(confirm.toString(), "InitialAssessmentsConfirm(assessment: " + assessment(21).toString() +
                                    ", primaryAssessment: null, nextAssessment: " + assessment(3).toString() + ")");

  const AssessmentConfirmState state{LoadState<bool>::data(false), assessment(12), pick("3"), std::nullopt,
                                     std::nullopt};
  EXPECT_EQ(state.toString(), "AssessmentConfirmState(value: " + LoadState<bool>::data(false).toString() +
                                  ", assessment: " + assessment(12).toString() +
                                  ", currentAvailableAssessmentValue: " + pick("3").toString() +
                                  ", leftAvailableAssessmentValue: null, rightAvailableAssessmentValue: null)");
}

TEST(AssessmentDomainRecordsTest, CopyWithReplacesWhatIsGivenAndKeepsTheRest) {
  const InitialAssessmentsConfirm confirm{assessment(21), assessment(2), std::nullopt};
  EXPECT_EQ(confirm.copyWith({}), confirm);
  EXPECT_EQ(confirm.copyWith({.nextAssessment = assessment(3)}),
            (InitialAssessmentsConfirm{assessment(21), assessment(2), assessment(3)}));
  EXPECT_EQ(confirm.copyWith({.assessment = assessment(22)}),
            (InitialAssessmentsConfirm{assessment(22), assessment(2), std::nullopt}));

  const AssessmentConfirmState state{LoadState<bool>::data(false), assessment(12), pick("3"), pick("1"), std::nullopt};
  EXPECT_EQ(state.copyWith({}), state);
  EXPECT_EQ(state.copyWith({.value = LoadState<bool>::loading(), .rightAvailableAssessmentValue = pick("2")}),
            (AssessmentConfirmState{LoadState<bool>::loading(), assessment(12), pick("3"), pick("1"), pick("2")}));
}

// States that differ only in the submission are told apart, and equal ones hash alike.
TEST(AssessmentDomainRecordsTest, TheSubmissionTakesPartInEqualityAndHash) {
  const auto with = [](LoadState<bool> value) {
    return AssessmentConfirmState{std::move(value), assessment(12), std::nullopt, std::nullopt, std::nullopt};
  };
  const AssessmentConfirmState states[] = {with(LoadState<bool>::data(false)), with(LoadState<bool>::data(true)),
                                           with(LoadState<bool>::loading()), with(failed("Bad value")),
                                           with(failed("Down"))};
  std::unordered_set<AssessmentConfirmState> distinct(std::begin(states), std::end(states));
  EXPECT_EQ(distinct.size(), std::size(states));
  EXPECT_EQ(with(failed("Bad value")), with(failed("Bad value")));
  EXPECT_EQ(with(failed("Bad value")).hash(), with(failed("Bad value")).hash());

  const InitialAssessmentsConfirm confirm{assessment(21), assessment(2), std::nullopt};
  EXPECT_EQ(confirm.hash(), confirm.copyWith({}).hash());
  EXPECT_NE(confirm, confirm.copyWith({.nextAssessment = assessment(2)}));
}

}  // namespace
}  // namespace zolt
