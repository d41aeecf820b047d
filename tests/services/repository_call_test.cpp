/*
 * Checks repositoryCall, which sends a RepositoryRequest through an HttpClient, reads the reply's
 * envelope ("success", "result", "error_message") and hands the result to a converter. The first
 * fixture runs single calls, and a cell that loads through one, including replies that arrive
 * after the cell or its container is gone. The last test crosses a table of repository operations
 * with a table of replies, so that each operation is held to the same envelope rules. There settle
 * reduces the operations' different result types to one EnvelopeOutcome that a single loop can
 * check.
 */
#include "services/repository_call.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/assessments/data/assessments_repository.h"
#include "features/health_score/data/health_score_repository.h"
#include "features/prescriptions/data/exercises_repository.h"
#include "features/workout/data/workout_repository.h"
#include "persistence/module_keys_manager.h"
#include "runtime/cells.h"
#include "runtime/manual_scheduler.h"
#include "services/api_client.h"
#include "support/backend_fixture.h"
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
  // Requires an integer: the text "7" is refused. The reader knows its place in the document, so
  // the error can name "$.result[1].score".
  static Score fromJson(const JsonReader& json) { return Score{json.required<std::int64_t>("score")}; }
  bool operator==(const Score&) const = default;
};
using Scores = std::vector<Score>;

// Without valueWhenUnsuccessful an envelope with "success": false fails the task; with it, the
// task returns that value instead. The name "getScores" passed below is also what the default
// error text, "Error getScores", is built from.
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
    // Gives the container's client its address and key; without an address a request fails before
    // it is sent.
    container.notifier(moduleKeysManager)
        .updateModuleKeys(ModuleKeysChanges{.apiBaseUrl = "https://api.test", .apiKey = "key-1"});
  }
  void answer(int status, std::string body, FakeHttpTransport::Delivery delivery = FakeHttpTransport::Delivery::now) {
    transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(status, std::move(body)), delivery);
  }

  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>();
  ManualScheduler scheduler;
  // Needs the transport and the scheduler, so it is declared after both and destroyed before them.
  Container container{scheduler, {httpTransport.overrideWithValue(transport)}};
  HttpClient client() { return container.read(httpClient); }
};

// A missing result reads as null and fails in the converter, whereas an empty array is a valid,
// empty list. One bad element fails the whole call, so the good score 5 before it is not returned.
TEST_F(RepositoryCallTest, ConvertsTheResultOfASuccessfulEnvelope) {
  const struct {
    const char* name;
    std::string body;
    std::optional<Scores> value;
    Matcher<std::string> message;  // of the error, when there is no value
  } cases[] = {
      {"a result", R"({"success":true,"result":[{"score":5},{"score":7}]})", Scores{{5}, {7}}, _},
      {"an empty result", R"({"success":true,"result":[],"error_message":null})", Scores{}, _},
      {"a result of the wrong shape",
       R"({"success":true,"result":[{"score":5},{"score":"7"}]})",
       {},
       Eq("Exception: Expected integer at $.result[1].score, found string")},
      {"no result", R"({"success":true})", {}, Eq("Exception: Expected array at $.result, found null")},
  };
  for (const auto& c : cases) {
    answer(200, c.body);
    const auto outcome = outcomeOf(getScores(client()));
    if (c.value) {
      EXPECT_EQ(outcome.value, c.value) << c.name << ": " << outcome.text();
    } else {
      EXPECT_FALSE(outcome.value) << c.name;
      EXPECT_THAT(outcome.message(), c.message) << c.name;
    }
  }
}

TEST_F(RepositoryCallTest, ALoadWithoutATransportFailsWithThatReason) {
  Container bare{scheduler};
  // Listening starts the load and keeps the cell alive for the read below; the callback itself has
  // nothing to do.
  auto watch = bare.listen<LoadState<Scores>>(scoresCell, [](const auto*, const auto&) {});

  // The exception thrown while the client is made ends up in the load state. Reading the cell does
  // not throw.
  EXPECT_EQ(bare.read(scoresCell).errorText(), "Exception: No HTTP transport");
}

TEST_F(RepositoryCallTest, SendsGetAndPostRequestsThroughTheConfiguredClient) {
  // The two replies are matched by method and exact URL, so swapping GET and POST would leave a
  // call without its answer.
  transport->respond(FakeHttpTransport::exactly("GET", "https://api.test/api/v1/check"),
                     FakeHttpTransport::json(200, R"({"success":true,"result":"checked"})"));
  transport->respond(FakeHttpTransport::exactly("POST", "https://api.test/api/v1/values"),
                     FakeHttpTransport::json(200, R"({"success":true,"result":"stored"})"));
  // The converter decides what a result may be; here it is plain text instead of a list.
  const auto text = [](const JsonReader& result) { return result.as<std::string>(); };

  const auto got =
      outcomeOf(repositoryCall<std::string>(client(), "check", RepositoryRequest::get("/api/v1/check"), text));
  const auto posted = outcomeOf(repositoryCall<std::string>(
      client(), "submit", RepositoryRequest::post("/api/v1/values", OrderedJson{{"b", 1}, {"a", 2}}), text));

  EXPECT_EQ(got.value, "checked") << got.text();
  EXPECT_EQ(posted.value, "stored") << posted.text();
  // The POST body keeps "b" before "a", as it was built, and the content type goes with the POST
  // alone.
  const std::vector<HttpRequest> expected{
      {"GET", "https://api.test/api/v1/check", {{"authorization", "Apikey key-1"}}, {}},
      {"POST",
       "https://api.test/api/v1/values",
       {{"authorization", "Apikey key-1"}, {"content-type", "application/json"}},
       R"({"b":1,"a":2})"},
  };
  EXPECT_EQ(transport->requests(), expected);
}

// Overriding scoresCell with the same function places it in the child, so its ref finds the
// child's httpClient. The expected request therefore has the other host and "x-test", and no
// authorization header from the parent's client.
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

TEST_F(RepositoryCallTest, ACellMadeWithTheClientCallsTheNewBaseUrlOnceTheHostChangesIt) {
  answer(200, R"({"success":true,"result":[]})");
  auto watch = container.listen<LoadState<Scores>>(scoresCell, [](const auto*, const auto&) {});
  // Sets the address alone; the key stays as it was. The cell watches httpClient, so the new
  // client makes it load again.
  container.notifier(moduleKeysManager).updateModuleKeys(ModuleKeysChanges{.apiBaseUrl = "https://other.test"});
  // The reload is scheduled, not immediate, so the loop has to run before the requests are
  // counted.
  scheduler.runUntilIdle();

  ASSERT_EQ(transport->requests().size(), 2u);
  EXPECT_EQ(transport->requests()[1].url, "https://other.test/api/v1/scores?user_id=u1");
}

TEST_F(RepositoryCallTest, ACellThatWaitsForItsResponseShowsItWhenItArrives) {
  answer(200, R"({"success":true,"result":[{"score":9}]})", FakeHttpTransport::Delivery::whenReleased);
  auto watch = container.listen<LoadState<Scores>>(scoresCell, [](const auto*, const auto&) {});
  EXPECT_TRUE(container.read(scoresCell).isLoading());

  // The waiting call resumes inside release(), so the state can be read straight afterwards
  // without running the scheduler.
  transport->release();

  EXPECT_EQ(container.read(scoresCell).value(), Scores{{9}});
}

TEST_F(RepositoryCallTest, ACellThatGoesAwayMidFlightDropsTheLateResponse) {
  answer(200, R"({"success":true,"result":[{"score":9}]})", FakeHttpTransport::Delivery::whenReleased);
  {
    // The subscription ends with this block, which leaves the cell unwatched while its request is
    // still open.
    auto watch = container.listen<LoadState<Scores>>(scoresCell, [](const auto*, const auto&) {});
  }
  scheduler.runUntilIdle();
  ASSERT_FALSE(container.exists(scoresCell));
  // Confirms that the request is still waiting. Without a held reply, the release below would
  // resume nothing and the test would prove nothing.
  ASSERT_EQ(transport->heldCount(), 1u);

  transport->release();  // resumes the abandoned call; it may touch nothing freed
  EXPECT_FALSE(container.exists(scoresCell));
}

TEST_F(RepositoryCallTest, ACallOutlivesTheContainerOfItsCaller) {
  answer(200, R"({"success":true,"result":[{"score":9}]})", FakeHttpTransport::Delivery::whenReleased);
  // Optional because the task has to be declared outside the block that creates it, and it must
  // outlive the page container.
  std::optional<QCoro::Task<Scores>> call;
  {
    Container page{scheduler, {httpTransport.overrideWithValue(transport)}};
    page.notifier(moduleKeysManager)
        .updateModuleKeys(ModuleKeysChanges{.apiBaseUrl = "https://api.test", .apiKey = "key-1"});
    // The client is passed by value, so the call keeps its own copy once the container and its
    // cell are gone.
    call.emplace(getScores(page.read(httpClient)));
  }

  transport->release();

  EXPECT_EQ(outcomeOf(std::move(*call)).value, Scores{{9}});
}

// --- the envelope, once for every repository operation ------------------------------------

// How an operation ended, as far as the envelope decides it.
struct EnvelopeOutcome : TaskError {
  bool hasValue = false;
  // Stays false for a result type that has no empty(), whatever the value is.
  bool emptyValue = false;
};

// Runs the task to its end and keeps just what the envelope decides: the error, whether there is a
// value and whether it is empty.
template <typename T>
EnvelopeOutcome settle(QCoro::Task<T> task) {
  auto outcome = outcomeOf(std::move(task));
  EnvelopeOutcome settled;
  settled.error = outcome.error;
  settled.hasValue = outcome.value.has_value();
  // The requires test lets types without empty() compile. An operation marked
  // emptyWhenUnsuccessful must therefore return a type that has it, or its check fails. The test
  // of outcome.value comes first because a failed task has nothing to look into.
  if constexpr (requires { outcome.value->empty(); }) settled.emptyValue = outcome.value && outcome.value->empty();
  return settled;
}

// One row of the operations table. A new repository operation gets the full set of envelope checks
// by adding a row.
struct RepositoryOperation {
  const char* name;
  // The error text of an unsuccessful envelope without a message.
  const char* fallback;
  // An unsuccessful envelope gives an empty result instead of failing.
  bool emptyWhenUnsuccessful;
  // The request as failures name it.
  const char* request;
  // Starts a new call each time. Going through std::function and EnvelopeOutcome lets operations
  // with different result types share one array.
  std::function<EnvelopeOutcome(BackendFixture&)> run;
};

// The type of the repository is deduced from the cell. The returned reference owns nothing, so use
// it at once, as the rows below do, and do not store it.
template <typename Repository>
Repository& repositoryOf(BackendFixture& f, const ComputedCell<std::shared_ptr<Repository>>& cell) {
  return *f.container.read(cell);
}

// The texts are compared exactly, so keep their oddities: submitAssessmentValue's fallback ends in
// a space, and getUserBodySegmentExercises falls back to a name without the last "s". The request
// column holds the method and path without the query, because failures name it that way.
const RepositoryOperation kRepositoryOperations[] = {
    {"repositoryCall", "Error getScores", false, "GET /api/v1/scores",
     [](BackendFixture& f) { return settle(getScores(f.container.read(httpClient))); }},
    {"repositoryCall with a value for an unsuccessful envelope", "", true, "GET /api/v1/scores",
     [](BackendFixture& f) { return settle(getScores(f.container.read(httpClient), Scores{})); }},
    {"getAssessments", "Error getAssessments", false, "GET /api/v1/assessments",
     [](BackendFixture& f) { return settle(repositoryOf(f, assessmentRepository).getAssessments()); }},
    {"getAssessment", "Error getAssessment", false, "GET /api/v1/assessments/12",
     [](BackendFixture& f) { return settle(repositoryOf(f, assessmentRepository).getAssessment(12)); }},
    {"getUserAssessmentsValues", "", true, "GET /api/v1/assessment_values",
     [](BackendFixture& f) {
       // An unsuccessful envelope gives an empty result here, so the row's fallback text is not
       // used.
       return settle(repositoryOf(f, assessmentRepository).getUserAssessmentsValues("user 1"));
     }},
    {"submitAssessmentValue", "Error submitAssessmentValue ", false, "POST /api/v1/assessment_values",
     [](BackendFixture& f) {
       return settle(repositoryOf(f, assessmentRepository).submitAssessmentValue("u-1", 12, "3", std::nullopt, false));
     }},
    {"getUserHealthScore", "Error getUserHealthScore", false, "GET /api/v1/movement_health/score",
     [](BackendFixture& f) { return settle(repositoryOf(f, healthScoreRepository).getUserHealthScore("user 1")); }},
    {"getUserBodyFlags", "Error getUserBodyFlags", false, "GET /api/v1/body_segments/user_body_flags",
     [](BackendFixture& f) { return settle(repositoryOf(f, healthScoreRepository).getUserBodyFlags("user 1")); }},
    {"getUserBodySegmentExercises", "Error getUserBodySegmentExercise", false,
     "GET /api/v1/body_segments/body_segment_exercises",
     [](BackendFixture& f) {
       return settle(repositoryOf(f, exercisesRepository).getUserBodySegmentExercises("user 1"));
     }},
    {"getPregeneratedWorkouts", "Error getPregeneratedWorkouts", false, "GET /api/v1/workout_templates/list",
     [](BackendFixture& f) { return settle(repositoryOf(f, workoutRepository).getPregeneratedWorkouts()); }},
    {"getWorkout", "Error getWorkout", false, "GET /api/v1/workout_templates/42/generate_workout",
     [](BackendFixture& f) { return settle(repositoryOf(f, workoutRepository).getWorkout("user 1", 42)); }},
    {"getWorkoutFromAttributes", "Error getWorkoutFromAttributes", false,
     "GET /api/v1/workout_templates/generate_workout_from_attributes",
     [](BackendFixture& f) {
       return settle(repositoryOf(f, workoutRepository).getWorkoutFromAttributes({{"user_id", "u"}}));
     }},
    {"fetchTemplateAttributes", "Error fetchTemplateAttributes", false, "GET /api/v1/workout_templates/attributes",
     [](BackendFixture& f) { return settle(repositoryOf(f, workoutRepository).fetchTemplateAttributes()); }},
    {"fetchEquipment", "Error fetchEquipment", false, "GET /api/v1/exercises/equipment",
     [](BackendFixture& f) { return settle(repositoryOf(f, workoutRepository).fetchEquipment()); }},
};

// The shared steps: every reply, what it does to every operation. "%fallback%" and "%request%"
// stand for the operation's own texts.
struct EnvelopeCase {
  const char* name;
  // Has no effect when body is nullptr, since the transport then fails before there is a status.
  int status;
  const char* body;     // nullptr: the transport itself fails with "Connection refused"
  // Also needs a status that succeeds: the 404 and 401 rows have "success": false but are marked
  // false, because the status decides first.
  bool unsuccessful;    // a well-formed envelope that says "success": false
  std::string message;  // of the failure, without the "Exception: " prefix
  // Set where the JSON parser adds its own detail after the fixed text.
  bool messageIsPrefix = false;
};

// The rows follow the order in which a call can fail: the transport, the status, the JSON text,
// the outer object, the type of "success", then its value. A null "success" reads the same as a
// missing one, and text or a number is refused, not converted. The numeric error_message gives a
// type error only for operations that fail on an unsuccessful envelope; the others return their
// empty result.
const EnvelopeCase kEnvelopeCases[] = {
    {"unsuccessful", 200, R"({"success":false})", true, "%fallback%"},
    {"unsuccessful with a null message", 200, R"({"success":false,"error_message":null})", true, "%fallback%"},
    {"unsuccessful with a null message and a result", 200, R"({"success":false,"error_message":null,"result":[]})",
     true, "%fallback%"},
    {"unsuccessful with a message", 200, R"({"success":false,"error_message":"Not available"})", true, "Not available"},
    {"unsuccessful with a message and a result", 200, R"({"success":false,"error_message":"Down","result":[]})", true,
     "Down"},
    {"unsuccessful with a message that is no text", 200, R"({"success":false,"error_message":42})", true,
     "Expected string at $.error_message, found integer"},
    {"no success", 200, R"({"result":[]})", false, "Expected a value at $.success, found nothing"},
    {"a null success", 200, R"({"success":null,"result":[]})", false, "Expected a value at $.success, found nothing"},
    {"success given as text", 200, R"({"success":"true","result":[]})", false,
     "Expected boolean at $.success, found string"},
    {"failure given as text", 200, R"({"success":"false","result":[]})", false,
     "Expected boolean at $.success, found string"},
    {"success given as a number", 200, R"({"success":1,"result":[]})", false,
     "Expected boolean at $.success, found integer"},
    {"a body that is an array", 200, R"([{"success":true}])", false, "Expected object at $, found array"},
    {"a body that is an empty array", 200, "[]", false, "Expected object at $, found array"},
    {"a body that is not JSON", 200, "<html>", false, "The response to %request% is not JSON: Invalid JSON", true},
    {"a body that is plain text", 200, "not json", false, "The response to %request% is not JSON: Invalid JSON", true},
    {"status 500 with a successful envelope", 500, R"({"success":true,"result":[]})", false, "HTTP 500 for %request%"},
    {"status 404 with an unsuccessful envelope", 404, R"({"success":false,"error_message":"gone"})", false,
     "HTTP 404 for %request%"},
    {"status 401 with an unsuccessful envelope", 401, R"({"success":false,"error_message":"Bad key"})", false,
     "HTTP 401 for %request%"},
    {"a transport failure", 0, nullptr, false, "Connection refused"},
};

// Replaces the first occurrence of each placeholder and leaves other text alone. For
// getAssessments, "HTTP 500 for %request%" becomes "HTTP 500 for GET /api/v1/assessments".
std::string filledIn(std::string text, const RepositoryOperation& operation) {
  for (const auto& [placeholder, value] : {std::pair<std::string, std::string>{"%fallback%", operation.fallback},
                                           std::pair<std::string, std::string>{"%request%", operation.request}}) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
  }
  return text;
}

TEST(RepositoryEnvelopeTest, EveryOperationReadsTheEnvelopeTheSameWay) {
  // One fixture serves all the combinations, so each pass must script its reply before the
  // operation runs. That reply has to take over from the last one, including the transport failure
  // that ends each operation's round.
  BackendFixture f;
  for (const RepositoryOperation& operation : kRepositoryOperations) {
    for (const EnvelopeCase& c : kEnvelopeCases) {
      if (c.body)
        f.replyToAny(c.status, c.body);
      else
        f.http->fail(FakeHttpTransport::anyRequest(), "Connection refused");
      const EnvelopeOutcome outcome = operation.run(f);
      // Names the operation and the reply in each failure, since the line number alone would not
      // tell the combinations apart.
      const std::string where = std::string(operation.name) + ", " + c.name;

      // Such an operation must return a value that is present and empty. The message checks below
      // do not apply to it, but it still goes through them for replies that are broken or have a
      // failing status.
      if (c.unsuccessful && operation.emptyWhenUnsuccessful) {
        EXPECT_TRUE(outcome.hasValue && outcome.emptyValue) << where << ": " << outcome.text();
        continue;
      }
      EXPECT_FALSE(outcome.hasValue) << where;
      // HttpClient reports "HTTP 500 for ..." without a prefix; through repositoryCall the same
      // failure reads "Exception: HTTP 500 for ...". The tables leave the prefix out, and it is
      // added here once.
      const std::string message = "Exception: " + filledIn(c.message, operation);
      if (c.messageIsPrefix) {
        EXPECT_THAT(outcome.message(), StartsWith(message)) << where;
      } else {
        EXPECT_EQ(outcome.message(), message) << where;
        // The failure's own text form stacks the prefix once more.
        EXPECT_EQ(outcome.text(), "Exception: " + message) << where;
      }
    }
  }
}

}  // namespace
}  // namespace zolt
