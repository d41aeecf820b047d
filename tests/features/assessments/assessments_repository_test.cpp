/*
 * Runs the assessments repository against canned HTTP replies and checks both what it sends and
 * what it decodes. A test puts a reply under a method and URL on the backend fixture, calls the
 * repository taken from the fixture's container, and lets outcomeOf turn the task into a value or
 * an error text. The reply has to be registered before the call. Bodies are built from JSON
 * templates whose marker is filled in per record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/assessments/data/assessments_repository.h"
#include "runtime/json_decoding.h"
#include "services/http_client.h"
#include "support/backend_fixture.h"
#include "support/fake_http_transport.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

// The marker stands unquoted where a number belongs, so the text is not valid JSON until withId
// has filled it in.
constexpr const char* kAssessment = R"({"id":%ID%,"partner_id":1,"label":"Squat","cues":["Stand"],"description":"d",
  "created_at":"2024-03-01T09:30:15Z","updated_at":"2024-03-01T09:30:15Z","available_assessment_values":[],
  "is_bilateral":false})";
// Here the marker fills assessment_id while the row's own id stays 1, so rows are told apart by
// assessmentId.
constexpr const char* kUserValueRow = R"({"id":1,"user_id":"user 1","zolt_user_id":9,"partner_id":1,"assessment_id":%ID%,
  "value":"3","created_at":"2024-03-01T09:30:15Z","updated_at":"2024-03-01T09:30:15Z"})";

// Replaces the first marker only; the 4 is the marker's length. Without a marker, find returns
// npos and replace throws std::out_of_range.
std::string withId(std::string json, int id) {
  json.replace(json.find("%ID%"), 4, std::to_string(id));
  return json;
}

class AssessmentsRepositoryTest : public ::testing::Test {
 protected:
  std::shared_ptr<IAssessmentsRepository> repository() { return f.container.read(assessmentRepository); }

  BackendFixture f;
  const std::string listUrl = "http://backend/api/v1/assessments";
  const std::string valuesUrl = "http://backend/api/v1/assessment_values?user_id=user%201";
  const std::string submitUrl = "http://backend/api/v1/assessment_values";
};

TEST_F(AssessmentsRepositoryTest, TheRepositoryLivesAsLongAsTheModule) {
  const auto first = repository();
  // Draining the scheduler gives queued work a chance to run, so the second read shows that the
  // repository outlives it.
  f.scheduler.runUntilIdle();
  EXPECT_EQ(repository(), first);
}

TEST_F(AssessmentsRepositoryTest, GetAssessmentsReadsTheListInOrder) {
  // Ids go out as 4 then 2, so a repository that sorted by id would fail here.
  f.reply("GET", listUrl, 200, envelope("[" + withId(kAssessment, 4) + "," + withId(kAssessment, 2) + "]"));
  auto outcome = outcomeOf(repository()->getAssessments());
  ASSERT_TRUE(outcome.value) << outcome.text();
  ASSERT_EQ(outcome.value->size(), 2u);
  EXPECT_EQ((*outcome.value)[0].id, 4);
  EXPECT_EQ((*outcome.value)[1].id, 2);
}

TEST_F(AssessmentsRepositoryTest, GetAssessmentReadsOneWithItsSubAssessments) {
  std::string primary = withId(kAssessment, 12);
  // Inserts just before the closing brace, the last character of the template, which makes the new
  // key the record's final member.
  primary.insert(primary.size() - 1, R"(,"sub_assessments":[)" + withId(kAssessment, 13) + "]");
  f.reply("GET", listUrl + "/12", 200, envelope(primary));
  auto outcome = outcomeOf(repository()->getAssessment(12));
  ASSERT_TRUE(outcome.value) << outcome.text();
  EXPECT_EQ(outcome.value->id, 12);
  ASSERT_EQ(outcome.value->subAssessments.size(), 1u);
  EXPECT_EQ(outcome.value->subAssessments[0].id, 13);
}

TEST_F(AssessmentsRepositoryTest, UserValuesAreQueriedByUser) {
  f.reply("GET", valuesUrl, 200, envelope("[" + withId(kUserValueRow, 4) + "," + withId(kUserValueRow, 5) + "]"));
  auto values = outcomeOf(repository()->getUserAssessmentsValues("user 1"));
  ASSERT_TRUE(values.value) << values.text();
  ASSERT_EQ(values.value->size(), 2u);
  EXPECT_EQ((*values.value)[1].assessmentId, 5);
  EXPECT_EQ(f.lastRequest().url, valuesUrl);
}

TEST_F(AssessmentsRepositoryTest, SubmissionSendsOneEntryKeyedByTheIdAsText) {
  struct Case {
    const char* name;
    std::optional<std::string> rightValue;
    bool isBilateral;
    const char* body;
  };
  const Case cases[] = {
      {"one-sided", std::nullopt, false, R"([{"user_id":"u-1","assessment_values":{"12":"0.4"}}])"},
      {"one-sided ignores a right value", "0.6", false, R"([{"user_id":"u-1","assessment_values":{"12":"0.4"}}])"},
      {"bilateral", "0.6", true,
       R"([{"user_id":"u-1","assessment_values":{"12":{"left_value":"0.4","right_value":"0.6"}}}])"},
      {"bilateral without a right value", std::nullopt, true,
       R"([{"user_id":"u-1","assessment_values":{"12":{"left_value":"0.4","right_value":null}}}])"},
  };
  f.reply("POST", submitUrl, 200, R"({"success":true,"result":null})");
  for (const auto& c : cases) {
    auto outcome = outcomeOf(repository()->submitAssessmentValue("u-1", 12, "0.4", c.rightValue, c.isBilateral));
    ASSERT_TRUE(outcome.value) << c.name << ": " << outcome.text();
    EXPECT_TRUE(*outcome.value) << c.name;
    EXPECT_EQ(f.lastRequest().method, "POST") << c.name;
    EXPECT_EQ(f.lastRequest().url, submitUrl) << c.name;
    // Compared as text, so key order, spacing and the quoted "12" and "0.4" all count; a missing
    // right value must be written as null, not left out.
    EXPECT_EQ(f.lastRequest().body, std::optional<std::string>(c.body)) << c.name;
  }
}

TEST_F(AssessmentsRepositoryTest, ABadRecordFailsTheWholeOperation) {
  // The first list has a complete record at index 0 and a bare id at index 1, so the error must
  // name index 1. The second body holds one object where a list is expected, so the error names
  // the result itself.
  const std::pair<std::string, std::string> cases[] = {
      {envelope("[" + withId(kAssessment, 1) + R"(,{"id":2})" + "]"), "$.result[1]"},
      {envelope(withId(kAssessment, 1)), "$.result"},
  };
  for (const auto& [body, mention] : cases) {
    f.reply("GET", listUrl, 200, body);
    auto outcome = outcomeOf(repository()->getAssessments());
    EXPECT_FALSE(outcome.value) << body;
    EXPECT_NE(outcome.text().find(mention), std::string::npos) << body << ": " << outcome.text();
  }
}

}  // namespace
}  // namespace zolt
