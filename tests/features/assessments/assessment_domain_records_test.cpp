/*
 * Checks the value behaviour of two assessment records: their text form, `copyWith`, equality and
 * hash. Small builders make records that are equal whenever their arguments are, so each
 * expectation can be written with new objects. The confirm state gets the closest look, because it
 * holds a submission outcome that can carry an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "features/assessments/domain/assessment_confirm_state.h"
#include "features/assessments/domain/initial_assessments_confirm.h"
#include "runtime/exception.h"

namespace zolt {
namespace {

Assessment assessmentNumbered(std::int64_t id) {
  Assessment a;
  a.id = id;
  a.label = "Assessment " + std::to_string(id);
  return a;
}

// Only the value text is set; the remaining fields keep their defaults and cannot make two results
// differ.
AvailableAssessmentValue valueOf(const std::string& value) {
  AvailableAssessmentValue v;
  v.value = value;
  return v;
}

// Each call creates a new exception object, so two failures with the same message are equal only
// if their contents are compared and not their pointers.
LoadState<bool> failed(const std::string& message) {
  return LoadState<bool>::failure(std::make_exception_ptr(Exception(message)));
}

TEST(AssessmentDomainRecordsTest, TextFormsNameEveryFieldInOrder) {
  const InitialAssessmentsConfirm confirm{assessmentNumbered(21), std::nullopt, assessmentNumbered(3)};
  // The nested parts are built with their own `toString()`, so this pins only the outer layout:
  // names, order, separators and null for an absent value.
  EXPECT_EQ(confirm.toString(), "InitialAssessmentsConfirm(assessment: " + assessmentNumbered(21).toString() +
                                    ", primaryAssessment: null, nextAssessment: " + assessmentNumbered(3).toString() + ")");

  const AssessmentConfirmState state{LoadState<bool>::data(false), assessmentNumbered(12), valueOf("3"), std::nullopt,
                                     std::nullopt};
  EXPECT_EQ(state.toString(), "AssessmentConfirmState(value: " + LoadState<bool>::data(false).toString() +
                                  ", assessment: " + assessmentNumbered(12).toString() +
                                  ", currentAvailableAssessmentValue: " + valueOf("3").toString() +
                                  ", leftAvailableAssessmentValue: null, rightAvailableAssessmentValue: null)");
}

TEST(AssessmentDomainRecordsTest, CopyWithReplacesWhatIsGivenAndKeepsTheRest) {
  const InitialAssessmentsConfirm confirm{assessmentNumbered(21), assessmentNumbered(2), std::nullopt};
  // An empty change set must give back an equal record; a field that is not named keeps its value,
  // as the next checks show.
  EXPECT_EQ(confirm.copyWith({}), confirm);
  EXPECT_EQ(confirm.copyWith({.nextAssessment = assessmentNumbered(3)}),
            (InitialAssessmentsConfirm{assessmentNumbered(21), assessmentNumbered(2), assessmentNumbered(3)}));
  EXPECT_EQ(confirm.copyWith({.assessment = assessmentNumbered(22)}),
            (InitialAssessmentsConfirm{assessmentNumbered(22), assessmentNumbered(2), std::nullopt}));

  const AssessmentConfirmState state{LoadState<bool>::data(false), assessmentNumbered(12), valueOf("3"), valueOf("1"), std::nullopt};
  EXPECT_EQ(state.copyWith({}), state);
  // Two fields change at once: the outcome becomes loading and the right value 2, while the
  // current value 3 and the left value 1 stay.
  EXPECT_EQ(state.copyWith({.value = LoadState<bool>::loading(), .rightAvailableAssessmentValue = valueOf("2")}),
            (AssessmentConfirmState{LoadState<bool>::loading(), assessmentNumbered(12), valueOf("3"), valueOf("1"), valueOf("2")}));
}

// States that differ only in the submission are told apart, and equal ones hash alike.
TEST(AssessmentDomainRecordsTest, TheSubmissionTakesPartInEqualityAndHash) {
  // Everything except the outcome is fixed, so any difference between these states comes from it
  // alone.
  const auto with = [](LoadState<bool> value) {
    return AssessmentConfirmState{std::move(value), assessmentNumbered(12), std::nullopt, std::nullopt, std::nullopt};
  };
  const AssessmentConfirmState states[] = {with(LoadState<bool>::data(false)), with(LoadState<bool>::data(true)),
                                           with(LoadState<bool>::loading()), with(failed("Bad value")),
                                           with(failed("Down"))};
  // The set drops equal elements, so keeping all five proves that they differ pairwise, including
  // the two failures that differ only in their message.
  std::unordered_set<AssessmentConfirmState> distinct(std::begin(states), std::end(states));
  EXPECT_EQ(distinct.size(), std::size(states));
  EXPECT_EQ(with(failed("Bad value")), with(failed("Bad value")));
  // Equal states must hash alike, or a set or map could store the same state twice.
  EXPECT_EQ(with(failed("Bad value")).hash(), with(failed("Bad value")).hash());

  const InitialAssessmentsConfirm confirm{assessmentNumbered(21), assessmentNumbered(2), std::nullopt};
  EXPECT_EQ(confirm.hash(), confirm.copyWith({}).hash());
  // The record already has assessment 2 as its primary. Placing the same one in the empty next
  // field must still make a difference, so the position counts as well as the content.
  EXPECT_NE(confirm, confirm.copyWith({.nextAssessment = assessmentNumbered(2)}));
}

}  // namespace
}  // namespace zolt
