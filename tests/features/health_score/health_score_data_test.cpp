/*
 * Covers how health score data is decoded and fetched. The record tests feed JSON straight to
 * UserBodyFlag, while the repository tests go through the real repository with canned replies
 * keyed by method and address. The two levels differ in strictness: a flag with a missing member
 * is refused, but a missing score reads as zero.
 */
#include <gtest/gtest.h>

#include "features/health_score/data/health_score_repository.h"
#include "runtime/json_decoding.h"
#include "services/http_client.h"
#include "support/backend_fixture.h"
#include "support/fake_http_transport.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

TEST(UserBodyFlagTest, ReadsStrictlyAndWritesKeysInOrder) {
  // The members arrive in another order than the one toJson writes, which shows that reading goes
  // by name and that the output order is fixed.
  const Json good = parseJson(R"({"label":"Hips","status":"RED","body_segment_id":4})");
  const UserBodyFlag flag = UserBodyFlag::fromJson(JsonReader(good));
  EXPECT_EQ(flag, (UserBodyFlag{4, "RED", "Hips"}));
  EXPECT_EQ(flag.toJson().dump(), R"({"body_segment_id":4,"status":"RED","label":"Hips"})");
  EXPECT_EQ(flag.toString(), "UserBodyFlag(bodySegmentId: 4, status: RED, label: Hips)");

  // In turn: the id is missing, the id is text, the status is null, and the id is 4.0. The last is
  // refused although its value is whole, because a number written with a fraction is not taken as
  // an integer.
  for (const char* bad :
       {R"({"status":"RED","label":"Hips"})", R"({"body_segment_id":"4","status":"RED","label":"Hips"})",
        R"({"body_segment_id":4,"status":null,"label":"Hips"})",
        R"({"body_segment_id":4.0,"status":"RED","label":"x"})"}) {
    const Json json = parseJson(bad);
    EXPECT_THROW(UserBodyFlag::fromJson(JsonReader(json)), DecodingError) << bad;
  }
}

// Matching is case sensitive, so "red" is unknown just like empty text. An unrecognised status is
// not an error here; it maps to a kind of its own.
TEST(UserBodyFlagTest, StatusByExactText) {
  const std::pair<const char*, BodyFlagStatus> cases[] = {{"RED", BodyFlagStatus::red},
                                                          {"GREEN", BodyFlagStatus::green},
                                                          {"YELLOW", BodyFlagStatus::yellow},
                                                          {"red", BodyFlagStatus::unknown},
                                                          {"", BodyFlagStatus::unknown}};
  for (const auto& [status, kind] : cases) EXPECT_EQ((UserBodyFlag{1, status, "x"}.statusKind()), kind) << status;
}

class HealthScoreRepositoryTest : public ::testing::Test {
 protected:
  std::shared_ptr<IHealthScoreRepository> repository() { return f.container.read(healthScoreRepository); }

  BackendFixture f;
  // The tests pass "user 1" with a space, and the address holds it as %20, so the repository has
  // to encode the id in the query.
  const std::string scoreUrl = "http://backend/api/v1/movement_health/score?user_id=user%201";
  const std::string flagsUrl = "http://backend/api/v1/body_segments/user_body_flags?user_id=user%201";
};

// A result without the score, or with null for it, gives 0 instead of a failure. The same address
// is given a new reply on each turn of the loop.
TEST_F(HealthScoreRepositoryTest, ReadsTheScoreWithZeroForAMissingOrNullMember) {
  const std::pair<const char*, int> cases[] = {
      {R"({"success":true,"result":{"movement_health_score":73}})", 73},
      {R"({"success":true,"result":{}})", 0},
      {R"({"success":true,"result":{"movement_health_score":null}})", 0},
  };
  for (const auto& [body, score] : cases) {
    f.reply("GET", scoreUrl, 200, body);
    auto outcome = outcomeOf(repository()->getUserHealthScore("user 1"));
    ASSERT_TRUE(outcome.value) << outcome.text();
    EXPECT_EQ(*outcome.value, score) << body;
  }
  // Calling back() on an empty list would be undefined, so the test stops here if no request was
  // made.
  ASSERT_FALSE(f.http->requests().empty());
  EXPECT_EQ(f.http->requests().back().url, scoreUrl);
}

TEST_F(HealthScoreRepositoryTest, ReadsTheFlagsInOrder) {
  f.reply(
      "GET", flagsUrl, 200,
      R"({"success":true,"result":[{"body_segment_id":2,"status":"RED","label":"Neck"},{"body_segment_id":1,"status":"GREEN","label":"Hips"}]})");
  auto outcome = outcomeOf(repository()->getUserBodyFlags("user 1"));
  ASSERT_TRUE(outcome.value) << outcome.text();
  // Segment 2 comes before segment 1 in the reply and must stay there: the repository keeps the
  // backend's order and does not sort by id.
  EXPECT_EQ(*outcome.value, (std::vector<UserBodyFlag>{{2, "RED", "Neck"}, {1, "GREEN", "Hips"}}));
}

TEST_F(HealthScoreRepositoryTest, AFlagThatBreaksTheRecordRulesFailsTheOperation) {
  f.reply("GET", flagsUrl, 200, R"({"success":true,"result":[{"status":"RED","label":"Neck"}]})");
  // One bad flag fails the whole list instead of being skipped. The error text gives the path to
  // the fault, here the first element of result and its absent id.
  EXPECT_NE(outcomeOf(repository()->getUserBodyFlags("user 1")).text().find("$.result[0].body_segment_id"),
            std::string::npos);
}

}  // namespace
}  // namespace zolt
