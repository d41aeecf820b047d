/*
 * Checks how HttpClient turns a base URL, path, query and body into an HttpRequest, how it turns
 * the reply into JSON or an error, and how the httpClient cell builds that client from the module
 * keys. A fake transport stands in for the network: a test scripts a reply with respond or fail,
 * runs the call through outcomeOf, then compares the outcome or the recorded requests. The first
 * fixture builds clients by hand. The second changes the keys through a Container and looks at
 * which client or request results.
 */
#include "services/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "persistence/module_keys_manager.h"
#include "runtime/cells.h"
#include "runtime/manual_scheduler.h"
#include "services/api_client.h"
#include "support/fake_http_transport.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kKey = "secret-key-123";

// Names are compared exactly, case included, and the first match wins. The "<absent>" marker lets
// a missing header show up in a failed comparison as something other than an empty value.
std::string headerOf(const HttpRequest& request, const std::string& name) {
  for (const auto& [header, value] : request.headers) {
    if (header == name) return value;
  }
  return "<absent>";
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Clients made here share the fixture's transport, so the requests of several clients land in
  // one list.
  HttpClient clientAt(std::string baseUrl) {
    return HttpClient(std::move(baseUrl), {{"authorization", std::string("Apikey ") + kKey}}, transport);
  }
  TaskOutcome<Json> get(HttpClient::Query query = {}) { return outcomeOf(client.get("/api/v1/items", query)); }

  // Must stay above client: members are initialised in declaration order, and clientAt passes this
  // pointer on.
  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>();
  HttpClient client = clientAt("https://api.test");
};

TEST_F(HttpClientTest, GetSendsTheDefaultHeadersAndDecodesTheBody) {
  transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(200, R"({"success":true,"n":5})"));

  const auto outcome = get();

  EXPECT_EQ(outcome.value, Json::parse(R"({"success":true,"n":5})")) << outcome.text();
  // The whole request is compared, so an extra header or a body on a GET fails the test too.
  const HttpRequest expected{"GET", "https://api.test/api/v1/items", {{"authorization", "Apikey secret-key-123"}}, {}};
  EXPECT_EQ(transport->requests(), std::vector<HttpRequest>{expected});
}

TEST_F(HttpClientTest, JoinsTheBaseUrlAndThePathWithOneSlash) {
  const struct {
    std::string baseUrl;
    std::string url;
  } cases[] = {
      {"https://api.test", "https://api.test/api/v1/items"},
      {"https://api.test/", "https://api.test/api/v1/items"},
      {"http://127.0.0.1:8080/backend", "http://127.0.0.1:8080/backend/api/v1/items"},
      {"HTTPS://API.TEST", "HTTPS://API.TEST/api/v1/items"},
  };
  // One scripted reply answers every request of the loop below.
  transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(200, "{}"));
  for (const auto& c : cases) {
    const auto outcome = outcomeOf(clientAt(c.baseUrl).get("/api/v1/items"));
    EXPECT_FALSE(outcome.error) << c.baseUrl << ": " << outcome.text();
    EXPECT_EQ(transport->requests().back().url, c.url) << c.baseUrl;
  }
}

// Encoding works byte by byte: the two UTF-8 bytes C3 A9 become "%C3%A9", and a space becomes
// "%20", not "+". Letters, digits and "-._~" stay as they are. Repeated names are kept in the
// order given, an empty value keeps its "=", and an empty query adds no "?".
TEST_F(HttpClientTest, PercentEncodesQueryNamesAndValuesInOrder) {
  const struct {
    HttpClient::Query query;
    std::string suffix;
  } cases[] = {
      {{}, ""},
      {{{"user_id", "u1"}}, "?user_id=u1"},
      {{{"tags", "a b"}}, "?tags=a%20b"},
      {{{"q", "a+b&c=d#e"}}, "?q=a%2Bb%26c%3Dd%23e"},
      {{{"available_equipment[4]", "4"}}, "?available_equipment%5B4%5D=4"},
      {{{"name", "\xC3\xA9/?%"}}, "?name=%C3%A9%2F%3F%25"},
      {{{"kept", "AZaz09-._~"}}, "?kept=AZaz09-._~"},
      {{{"empty", ""}}, "?empty="},
      {{{"b", "1"}, {"a", "true"}, {"b", "false"}}, "?b=1&a=true&b=false"},
  };
  transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(200, "{}"));
  for (const auto& c : cases) {
    get(c.query);
    EXPECT_EQ(transport->requests().back().url, "https://api.test/api/v1/items" + c.suffix);
  }
}

TEST_F(HttpClientTest, PostSendsJsonTextWithItsContentTypeAndKeyOrder) {
  transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(201, R"({"success":true})"));
  OrderedJson body = OrderedJson::array({OrderedJson::object()});
  // Insertion order matters here: sorted keys would put "assessment_values" before "user_id", and
  // the expected body is compared as text.
  body[0]["user_id"] = "u1";
  body[0]["assessment_values"] = {{"12", "3"}};

  const auto outcome = outcomeOf(client.post("/api/v1/assessment_values", body));

  EXPECT_EQ(outcome.value, Json::parse(R"({"success":true})")) << outcome.text();
  const HttpRequest expected{"POST",
                             "https://api.test/api/v1/assessment_values",
                             {{"authorization", "Apikey secret-key-123"}, {"content-type", "application/json"}},
                             R"([{"user_id":"u1","assessment_values":{"12":"3"}}])"};
  EXPECT_EQ(transport->requests(), std::vector<HttpRequest>{expected});
}

// The cases sit on both sides of each limit: 199 and 300 fail, 200 and 299 succeed.
TEST_F(HttpClientTest, OnlyStatusesFrom200To299Succeed) {
  const struct {
    int status;
    bool succeeds;
  } cases[] = {{199, false}, {200, true}, {204, true}, {299, true}, {300, false}, {404, false}, {500, false}};
  for (const auto& c : cases) {
    // An envelope that claims success does not rescue a failing status.
    transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(c.status, R"({"success":true})"));
    const auto outcome = get();
    if (c.succeeds) {
      EXPECT_EQ(outcome.value, Json::parse(R"({"success":true})")) << c.status << ": " << outcome.text();
    } else {
      // The error names the method and path but leaves out the base URL.
      EXPECT_EQ(outcome.message(), "HTTP " + std::to_string(c.status) + " for GET /api/v1/items");
    }
  }
}

TEST_F(HttpClientTest, FailsOnABodyThatIsNotJson) {
  // Markup, an empty body and a cut-off object each fail even though the status is 200. The
  // parser's own detail follows the common text, hence the prefix match.
  for (const std::string body : {"<html>busy</html>", "", R"({"success":)"}) {
    transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(200, body));
    EXPECT_THAT(get().message(), StartsWith("The response to GET /api/v1/items is not JSON: Invalid JSON")) << body;
  }
}

TEST_F(HttpClientTest, PassesATransportFailureOnWithoutTheKey) {
  transport->fail(FakeHttpTransport::anyRequest(), "GET https://api.test/api/v1/items failed: Connection refused");

  const auto outcome = get();

  // The transport's message arrives unchanged, with nothing added about the request or its
  // headers.
  EXPECT_EQ(outcome.message(), "GET https://api.test/api/v1/items failed: Connection refused");
  EXPECT_THAT(outcome.text(), Not(HasSubstr(kKey)));
}

TEST_F(HttpClientTest, RefusesAMissingOrNonHttpBaseUrlWithoutSending) {
  const struct {
    std::string baseUrl;
    std::string message;
  } cases[] = {
      {"", "No backend address is configured"},
      {"api.test", "The backend address is not an http or https URL"},
      {"file:///etc", "The backend address is not an http or https URL"},
      {"ftp://api.test", "The backend address is not an http or https URL"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcomeOf(clientAt(c.baseUrl).get("/api/v1/items")).message(), c.message) << c.baseUrl;
    // POST must make the same check as GET. The empty request list after the loop then covers both
    // methods.
    EXPECT_EQ(outcomeOf(clientAt(c.baseUrl).post("/api/v1/items", {})).message(), c.message) << c.baseUrl;
  }
  EXPECT_TRUE(transport->requests().empty());
}

TEST_F(HttpClientTest, OutlivesTheClientThatStartedIt) {
  // The reply is held until release(), so the task is still waiting when its client is destroyed.
  // It must therefore own what it needs and not refer back to the client.
  transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(200, "[1]"),
                     FakeHttpTransport::Delivery::whenReleased);
  auto task = clientAt("https://api.test").get("/api/v1/items");  // the client is gone at once

  transport->release();

  EXPECT_EQ(outcomeOf(std::move(task)).value, Json::array({1}));
}

// ---- the client cell ----

class HttpClientCellTest : public ::testing::Test {
 protected:
  HttpClientCellTest() {
    transport->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(200, "{}"));
    configure("https://one.test", "key-1");
  }
  void configure(std::string baseUrl, std::string apiKey) {
    container.notifier(moduleKeysManager)
        .updateModuleKeys(ModuleKeysChanges{.apiBaseUrl = std::move(baseUrl), .apiKey = std::move(apiKey)});
  }
  // Sends a request the way a repository made now does.
  HttpRequest request() {
    // Reads the cell anew on each call instead of keeping a client, so a changed configuration
    // takes effect. The outcome is dropped because the callers look at the recorded request.
    outcomeOf(container.read(httpClient).get("/api/v1/items"));
    return transport->requests().back();
  }

  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>();
  ManualScheduler scheduler;
  // Declared last because it uses the scheduler and the transport; it is also destroyed before
  // them.
  Container container{scheduler, {httpTransport.overrideWithValue(transport)}};
};

TEST_F(HttpClientCellTest, MakesTheClientFromTheConfiguration) {
  const HttpClient client = container.read(httpClient);

  EXPECT_EQ(client, HttpClient("https://one.test", {{"authorization", "Apikey key-1"}}, transport));
}

TEST_F(HttpClientCellTest, AWatchedClientFollowsTheBaseUrlAndKeyOnly) {
  std::vector<HttpClient> made;
  // The listener is not called for the value that already exists, so made stays empty until a
  // different client replaces it. The returned subscription must be kept for the cell to stay
  // watched.
  auto repository = container.listen<HttpClient>(
      httpClient, [&](const HttpClient*, const HttpClient& next) { made.push_back(next); });
  container.notifier(moduleKeysManager).updateModuleKeys(ModuleKeysChanges{.userId = "someone else"});
  EXPECT_TRUE(made.empty()) << "a change the client does not use made a new client";

  configure("https://two.test", "key-2");
  // The base URL and key change in one update, which must give one new client, not one for each
  // field.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0], HttpClient("https://two.test", {{"authorization", "Apikey key-2"}}, transport));
}

TEST_F(HttpClientCellTest, EachRequestUsesTheConfigurationCurrentAtItsStart) {
  const HttpRequest first = request();
  // Same turn of the loop: the first request's client has not been disposed yet.
  configure("https://two.test", "key-2");
  const HttpRequest second = request();
  // Lets the pending disposal run, so the third request covers a cell that is built again after
  // going idle.
  scheduler.runUntilIdle();
  configure("https://three.test", "key-3");
  const HttpRequest third = request();

  EXPECT_EQ(first.url, "https://one.test/api/v1/items");
  EXPECT_EQ(headerOf(first, "authorization"), "Apikey key-1");
  EXPECT_EQ(second.url, "https://two.test/api/v1/items");
  EXPECT_EQ(headerOf(second, "authorization"), "Apikey key-2");
  EXPECT_EQ(third.url, "https://three.test/api/v1/items");
  EXPECT_EQ(headerOf(third, "authorization"), "Apikey key-3");
}

TEST(HttpTransportCellTest, FailsUntilATransportIsSupplied) {
  ManualScheduler scheduler;
  Container container{scheduler};

  try {
    // The failure comes when the client is made, before any request is sent. ADD_FAILURE is needed
    // because a read that did not throw would otherwise let the test pass.
    container.read(httpClient);
    ADD_FAILURE() << "made a client without a transport";
  } catch (const Exception& error) {
    EXPECT_EQ(error.message(), "No HTTP transport");
  }
}

}  // namespace
}  // namespace zolt
