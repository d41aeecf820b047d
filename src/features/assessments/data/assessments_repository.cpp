/*
 * Turns each repository operation into one repositoryCall(): an operation name, a request and a
 * function that decodes the result. Reads decode to assessments or user values, and a submission
 * first has its body built by submissionBody(). The class keeps nothing but the client, so the
 * calls do not depend on one another.
 */
#include "features/assessments/data/assessments_repository.h"

#include "services/repository_call.h"

namespace zolt {

namespace {

// [{"user_id": ..., "assessment_values": {"<id>": value}}]; the id is an object key, so text, and a
// bilateral value is {"left_value": ..., "right_value": ... or null}.
OrderedJson submissionBody(const std::string& userId, std::int64_t assessmentId, const std::string& value,
                           const std::optional<std::string>& rightValue, bool isBilateral) {
  // Starts as the plain one-sided text: value "3" for assessment 7 gives {"7": "3"}. A right value
  // passed without isBilateral is ignored.
  OrderedJson submitted = value;
  if (isBilateral) {
    // Replaces the text with an object: "3" and "4" for assessment 7 give {"7": {"left_value":
    // "3", "right_value": "4"}}.
    submitted = OrderedJson::object();
    submitted["left_value"] = value;
    // A right side not given is sent as an explicit null, so the key is there either way.
    submitted["right_value"] = rightValue ? OrderedJson(*rightValue) : OrderedJson();
  }
  OrderedJson values = OrderedJson::object();
  values[std::to_string(assessmentId)] = std::move(submitted);
  OrderedJson entry = OrderedJson::object();
  entry["user_id"] = userId;
  entry["assessment_values"] = std::move(values);
  // The endpoint's body is a list, so the single entry is wrapped in an array.
  return OrderedJson::array({std::move(entry)});
}

}  // namespace

QCoro::Task<std::vector<Assessment>> AssessmentsRepository::getAssessments() {
  return repositoryCall<std::vector<Assessment>>(client_, "getAssessments",
                                                 RepositoryRequest::get("/api/v1/assessments"),
                                                 [](const JsonReader& result) { return result.listOf<Assessment>(); });
}

// The id becomes the last path segment in decimal, so 12 asks for /api/v1/assessments/12.
QCoro::Task<Assessment> AssessmentsRepository::getAssessment(std::int64_t id) {
  return repositoryCall<Assessment>(client_, "getAssessment",
                                    RepositoryRequest::get("/api/v1/assessments/" + std::to_string(id)),
                                    [](const JsonReader& result) { return result.as<Assessment>(); });
}

// The user goes in the query, not the path. The empty list passed last is the answer for a
// "success" of false; the other calls here pass no such fallback.
QCoro::Task<std::vector<UserAssessmentValue>> AssessmentsRepository::getUserAssessmentsValues(std::string userId) {
  return repositoryCall<std::vector<UserAssessmentValue>>(
      client_, "getUserAssessmentsValues", RepositoryRequest::get("/api/v1/assessment_values", {{"user_id", userId}}),
      [](const JsonReader& result) { return result.listOf<UserAssessmentValue>(); },
      std::vector<UserAssessmentValue>{});
}

// The decoder does not look at the result: reaching it is what makes the answer true.
QCoro::Task<bool> AssessmentsRepository::submitAssessmentValue(std::string userId, std::int64_t assessmentId,
                                                               std::string value, std::optional<std::string> rightValue,
                                                               bool isBilateral) {
  // The operation name ends with a blank so that the fallback text is "Error submitAssessmentValue ".
  return repositoryCall<bool>(
      client_, "submitAssessmentValue ",
      RepositoryRequest::post("/api/v1/assessment_values",
                              submissionBody(userId, assessmentId, value, rightValue, isBilateral)),
      [](const JsonReader&) { return true; });
}

}  // namespace zolt
