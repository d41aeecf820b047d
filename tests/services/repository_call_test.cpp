#include "services/repository_call.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/module_keys_manager.h"
#include "runtime/cells.h"
#include "runtime/manual_scheduler.h"
#include "services/api_client.h"
#include "support/fake_http_transport.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

using ::testing::_;
using ::testing::Eq;
using ::testing::Matcher;
using ::testing::StartsWith;

constexpr const char* kScoresUrl = "https://api.test/api/v1/scores?user_id=u1";

struct Score {
  std::int64_t value = 0;
  static Score fromJson(const JsonReader& json) { return Score{json.required<std::int64_t>("score")}; }
  bool operator==(const Score&) const = default;
};
using Scores = std::vector<Score>;

QCoro::Task<Scores> getScores(HttpClient client, std::optional<Scores> valueWhenUnsuccessful = std::nullopt) {
  return repositoryCall<Scores>(
      std::move(client), "getScores", RepositoryRequest::get("/api/v1/scores", {{"user_id", "u1"}}),
      [](const JsonReader& result) { return result.listOf<Score>(); }, std::move(valueWhenUnsuccessful));
}

// A repository-like cell: it loads through repositoryCall and goes when nothing watches it.
inline const AsyncComputedCell<Scores> scoresCell{[](Ref& ref) { return getScores(ref.watch(httpClient)); }};

class RepositoryCallTest : public ::testing::Test {
 protected:
  RepositoryCallTest() {
    container.notifier(moduleKeysManager)
        .updateModuleKeys(ModuleKeysChanges{.apiBaseUrl = "https://api.test", .apiKey = "key-1"});
  }
  void answer(int status, std::string body, FakeHttpTransport::Delivery delivery = FakeHttpTransport::Delivery::now) {
    transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(status, std::move(body)), delivery);
  }

  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>();
  ManualScheduler scheduler;
  Container container{scheduler, {httpTransport.overrideWithValue(transport)}};
  HttpClient client() { return container.read(httpClient); }
};

TEST_F(RepositoryCallTest, ReadsTheEnvelope) {
  const struct {
    const char* name;
    int status;
    std::string body;
    std::optional<Scores> value;
    Matcher<std::string> message;  // of the error, when there is no value
  } cases[] = {
      {"success with a result", 200, R"({"success":true,"result":[{"score":5},{"score":7}]})", Scores{{5}, {7}}, _},
      {"success with an empty result", 200, R"({"success":true,"result":[],"error_message":null})", Scores{}, _},
      {"unsuccessful with a message",
       200,
       R"({"success":false,"error_message":"No scores yet"})",
       {},
       Eq("Exception: No scores yet")},
      {"unsuccessful without a message", 200, R"({"success":false})", {}, Eq("Exception: Error getScores")},
      {"unsuccessful with a null message",
       200,
       R"({"success":false,"error_message":null})",
       {},
       Eq("Exception: Error getScores")},
      {"unsuccessful with a message that is no text",
       200,
       R"({"success":false,"error_message":42})",
       {},
       Eq("Exception: Expected string at $.error_message, found integer")},
      {"success given as text",
       200,
       R"({"success":"true","result":[]})",
       {},
       Eq("Exception: Expected boolean at $.success, found string")},
      {"no success", 200, R"({"result":[]})", {}, Eq("Exception: Expected a value at $.success, found nothing")},
      {"body not an object", 200, R"([{"success":true}])", {}, Eq("Exception: Expected object at $, found array")},
      {"result of the wrong shape",
       200,
       R"({"success":true,"result":[{"score":5},{"score":"7"}]})",
       {},
       Eq("Exception: Expected integer at $.result[1].score, found string")},
      {"no result", 200, R"({"success":true})", {}, Eq("Exception: Expected array at $.result, found null")},
      {"status 500 with a successful envelope",
       500,
       R"({"success":true,"result":[]})",
       {},
       Eq("Exception: HTTP 500 for GET /api/v1/scores")},
      {"status 404 with an unsuccessful envelope",
       404,
       R"({"success":false,"error_message":"gone"})",
       {},
       Eq("Exception: HTTP 404 for GET /api/v1/scores")},
      {"body that is not JSON",
       200,
       "<html>",
       {},
       StartsWith("Exception: The response to GET /api/v1/scores is not JSON: Invalid JSON")},
  };
  for (const auto& c : cases) {
    answer(c.status, c.body);
    const auto outcome = outcomeOf(getScores(client()));
    if (c.value) {
      EXPECT_EQ(outcome.value, c.value) << c.name << ": " << outcome.text();
    } else {
      EXPECT_FALSE(outcome.value) << c.name;
      EXPECT_THAT(outcome.message(), c.message) << c.name;
    }
  }
}

TEST_F(RepositoryCallTest, StacksTheTextFormsOfAnUnsuccessfulEnvelope) {
  answer(200, R"({"success":false})");

  EXPECT_EQ(outcomeOf(getScores(client())).text(), "Exception: Exception: Error getScores");
}

TEST_F(RepositoryCallTest, WrapsATransportFailure) {
  transport->fail(FakeHttpTransport::anyRequest(), "GET https://api.test/api/v1/scores failed: Connection refused");

  EXPECT_EQ(outcomeOf(getScores(client())).message(),
            "Exception: GET https://api.test/api/v1/scores failed: Connection refused");
}

TEST_F(RepositoryCallTest, ALoadWithoutATransportFailsWithThatReason) {
  Container bare{scheduler};
  auto watch = bare.listen<LoadState<Scores>>(scoresCell, [](const auto*, const auto&) {});

  EXPECT_EQ(bare.read(scoresCell).errorText(), "Exception: No HTTP transport");
}

TEST_F(RepositoryCallTest, SendsGetAndPostRequestsThroughTheConfiguredClient) {
  transport->respond(FakeHttpTransport::exactly("GET", "https://api.test/api/v1/check"),
                     FakeHttpTransport::json(200, R"({"success":true,"result":"checked"})"));
  transport->respond(FakeHttpTransport::exactly("POST", "https://api.test/api/v1/values"),
                     FakeHttpTransport::json(200, R"({"success":true,"result":"stored"})"));
  const auto text = [](const JsonReader& result) { return result.as<std::string>(); };

  const auto got =
      outcomeOf(repositoryCall<std::string>(client(), "check", RepositoryRequest::get("/api/v1/check"), text));
  const auto posted = outcomeOf(repositoryCall<std::string>(
      client(), "submit", RepositoryRequest::post("/api/v1/values", OrderedJson{{"b", 1}, {"a", 2}}), text));

  EXPECT_EQ(got.value, "checked") << got.text();
  EXPECT_EQ(posted.value, "stored") << posted.text();
  const std::vector<HttpRequest> expected{
      {"GET", "https://api.test/api/v1/check", {{"authorization", "Apikey key-1"}}, {}},
      {"POST",
       "https://api.test/api/v1/values",
       {{"authorization", "Apikey key-1"}, {"content-type", "application/json"}},
       R"({"b":1,"a":2})"},
  };
  EXPECT_EQ(transport->requests(), expected);
}

TEST_F(RepositoryCallTest, TakesTheClientFromTheClientCell) {
  // The caller lives in the child scope, where the client cell is replaced.
  Container child{scheduler,
                  {scoresCell.overrideWith([](Ref& ref) { return getScores(ref.watch(httpClient)); }),
                   httpClient.overrideWithValue(HttpClient("https://other.test", {{"x-test", "1"}}, transport))},
                  &container};
  answer(200, R"({"success":true,"result":[]})");

  auto watch = child.listen<LoadState<Scores>>(scoresCell, [](const auto*, const auto&) {});

  const HttpRequest expected{"GET", "https://other.test/api/v1/scores?user_id=u1", {{"x-test", "1"}}, {}};
  EXPECT_EQ(transport->requests(), std::vector<HttpRequest>{expected});
}

TEST_F(RepositoryCallTest, GivesTheOperationsValueForAnUnsuccessfulEnvelopeWhenItHasOne) {
  answer(200, R"({"success":false,"error_message":"not yet"})");
  EXPECT_EQ(outcomeOf(getScores(client(), Scores{})).value, Scores{});

  // Everything else still fails.
  answer(200, R"({"success":"no"})");
  EXPECT_EQ(outcomeOf(getScores(client(), Scores{})).message(),
            "Exception: Expected boolean at $.success, found string");
}

TEST_F(RepositoryCallTest, ACellThatWaitsForItsResponseShowsItWhenItArrives) {
  answer(200, R"({"success":true,"result":[{"score":9}]})", FakeHttpTransport::Delivery::whenReleased);
  auto watch = container.listen<LoadState<Scores>>(scoresCell, [](const auto*, const auto&) {});
  EXPECT_TRUE(container.read(scoresCell).isLoading());

  transport->release();

  EXPECT_EQ(container.read(scoresCell).value(), Scores{{9}});
}

TEST_F(RepositoryCallTest, ACellThatGoesAwayMidFlightDropsTheLateResponse) {
  answer(200, R"({"success":true,"result":[{"score":9}]})", FakeHttpTransport::Delivery::whenReleased);
  {
    auto watch = container.listen<LoadState<Scores>>(scoresCell, [](const auto*, const auto&) {});
  }
  scheduler.runUntilIdle();
  ASSERT_FALSE(container.exists(scoresCell));
  ASSERT_EQ(transport->heldCount(), 1u);

  transport->release();  // resumes the abandoned call; it may touch nothing freed
  EXPECT_FALSE(container.exists(scoresCell));
}

TEST_F(RepositoryCallTest, ACallOutlivesTheContainerOfItsCaller) {
  answer(200, R"({"success":true,"result":[{"score":9}]})", FakeHttpTransport::Delivery::whenReleased);
  std::optional<QCoro::Task<Scores>> call;
  {
    Container page{scheduler, {httpTransport.overrideWithValue(transport)}};
    page.notifier(moduleKeysManager)
        .updateModuleKeys(ModuleKeysChanges{.apiBaseUrl = "https://api.test", .apiKey = "key-1"});
    call.emplace(getScores(page.read(httpClient)));
  }

  transport->release();

  EXPECT_EQ(outcomeOf(std::move(*call)).value, Scores{{9}});
}

}  // namespace
}  // namespace zolt
