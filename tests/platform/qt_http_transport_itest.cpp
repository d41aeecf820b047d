/*
 * Runs QtHttpTransport against a real HTTP server on the loopback interface and checks both ends:
 * the outcome the caller gets and the request the server recorded. The server's paths echo, return
 * a chosen status, redirect, stall or drip a body, and a test provokes a behaviour by choosing its
 * path. Handlers run on the server's threads while the test thread waits for the transport's task,
 * so the state they share is guarded by one mutex.
 */
#include "platform/qt/qt_http_transport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "support/event_loop_wait.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;
using ::testing::StartsWith;
using namespace std::chrono_literals;

// What the server saw of the last request to /echo.
struct Received {
  std::string method;
  std::string path;
  httplib::Params params;
  httplib::Headers headers;
  std::string body;

  // The lookup ignores case, as httplib compares header names that way. A missing header yields a
  // visible marker, so a failed comparison tells it apart from a header sent with an empty value.
  std::string header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? "<absent>" : it->second;
  }
};

// A loopback HTTP server running on its own thread for the length of one test.
class LoopbackServer {
 public:
  LoopbackServer() {
    const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
      {
        // The request is recorded before the response goes out, so a test that holds the response
        // to an /echo request can already read that request through received().
        std::lock_guard lock(mutex_);
        received_ = Received{request.method, request.path, request.params, request.headers, request.body};
      }
      response.set_header("x-served-by", "loopback");
      response.set_content(R"({"success":true})", "application/json");
    };
    server_.Get("/echo", echo);
    server_.Post("/echo", echo);
    // The pattern admits digits only, so stoi gets a number: /status/404 captures "404", which
    // becomes both the status code and the end of the error message.
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.status = std::stoi(request.matches[1]);
      response.set_content(R"({"success":false,"error_message":"status )" + std::string(request.matches[1]) + "\"}",
                           "application/json");
    });
    server_.Get("/redirect/same-origin",
                [this](const httplib::Request&, httplib::Response& response) { response.set_redirect(url("/echo")); });
    server_.Get("/redirect/other-host", [this](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("http://localhost:" + std::to_string(port_) + "/echo");
    });
    // Accepted, and no answer until the server stops.
    server_.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      heldArrived_ = true;
      // Waiting gives up mutex_, so heldArrived() and received() do not block meanwhile. The
      // predicate also lets a handler through at once when the release came before it started to
      // wait.
      released_.wait(lock, [this] { return heldReleased_; });
      response.set_content("{}", "application/json");
    });
    // Half the body its Content-Length announces, then nothing on the open connection.
    server_.Get("/short", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(100, "application/json", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write(std::string(50, ' ').data(), 50);
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return heldReleased_; });
        // Ends the response once released; otherwise httplib would ask again for the remaining 50
        // bytes.
        return false;
      });
    });
    // The whole body in ten pieces, 60 ms apart.
    server_.Get("/trickle", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(10, "application/json",
                                    [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      std::this_thread::sleep_for(60ms);
                                      // httplib advances offset by what was written, so offsets 0
                                      // to 9 give an opening bracket, eight spaces and a closing
                                      // bracket: an empty JSON array.
                                      return sink.write(offset == 0 ? "[" : offset == 9 ? "]" : " ", 1);
                                    });
    });
    // The port is known before the thread starts, so handlers can read port_ without the lock.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a server that runs; connections already queue on the bound port.
    const QDeadlineTimer deadline(10s);
    while (!server_.is_running()) {
      if (deadline.hasExpired()) {
        std::fprintf(stderr, "The loopback server did not start listening within 10 s\n");
        std::abort();  // a server that never ran cannot be stopped, and joining it would hang
      }
      std::this_thread::yield();
    }
  }

  // Blocked handlers must be let go before the join, because the listening thread waits for its
  // workers to finish. The flag stays set, so a handler that arrives late does not block either.
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      heldReleased_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  // Nothing is encoded here: the argument must start with a slash and carry a query that is
  // already percent-encoded.
  std::string url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }
  // Hands out a copy made under the lock; it is empty until /echo has been requested once.
  std::optional<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  bool heldArrived() const {
    std::lock_guard lock(mutex_);
    return heldArrived_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  // Guards received_, heldArrived_ and heldReleased_; mutable so that the const readers can lock
  // it.
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::optional<Received> received_;
  bool heldArrived_ = false;
  bool heldReleased_ = false;
};

// A loopback port nothing listens on: bound, then closed without listening.
int closedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the system to pick a free one; getsockname then reads back
  // which it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class QtHttpTransportTest : public ::testing::Test {
 protected:
  // Uses whatever transport is set at the time of the call, so a test can first replace it with
  // one that has another time limit.
  TaskOutcome<HttpResponse> send(HttpRequest request) { return outcomeWithin(transport->send(std::move(request))); }

  // Declared before the transport and so destroyed after it: the server is still up when the
  // transport goes away.
  LoopbackServer server;
  std::unique_ptr<QtHttpTransport> transport = std::make_unique<QtHttpTransport>();
};

TEST_F(QtHttpTransportTest, GetCarriesTheQueryAndTheHeaders) {
  // The escapes must arrive untouched. Decoding q early would split it at the ampersand, and
  // encoding it twice would leave a literal %2B in the value the server decodes.
  const auto outcome = send({"GET",
                             server.url("/echo?user_id=u%201&q=a%2Bb%26c%3Dd&available_equipment%5B4%5D=4"),
                             {{"authorization", "Apikey secret"}, {"x-extra", "1"}},
                             {}});

  ASSERT_TRUE(outcome.value) << outcome.text();
  EXPECT_EQ(outcome.value->status, 200);
  EXPECT_EQ(outcome.value->body, R"({"success":true})");
  EXPECT_THAT(outcome.value->headers, Contains(Pair("x-served-by", "loopback")));
  const auto received = server.received();
  ASSERT_TRUE(received);
  EXPECT_EQ(received->method, "GET");
  EXPECT_EQ(received->path, "/echo");
  EXPECT_EQ(received->params, (httplib::Params{{"user_id", "u 1"}, {"q", "a+b&c=d"}, {"available_equipment[4]", "4"}}));
  EXPECT_EQ(received->header("authorization"), "Apikey secret");
  EXPECT_EQ(received->header("x-extra"), "1");
}

TEST_F(QtHttpTransportTest, PostCarriesTheJsonBody) {
  const std::string body = R"([{"user_id":"u1","assessment_values":{"12":"3"}}])";

  const auto outcome = send({"POST", server.url("/echo"), {{"content-type", "application/json"}}, body});

  ASSERT_TRUE(outcome.value) << outcome.text();
  EXPECT_EQ(outcome.value->status, 200);
  const auto received = server.received();
  ASSERT_TRUE(received);
  EXPECT_EQ(received->method, "POST");
  EXPECT_EQ(received->body, body);
  EXPECT_EQ(received->header("content-type"), "application/json");
}

TEST_F(QtHttpTransportTest, AnErrorStatusIsAResponseWithItsBody) {
  // Client and server errors alike must come back as values, not as failures, one after another on
  // the same transport.
  for (const int status : {401, 404, 500, 503}) {
    const auto outcome = send({"GET", server.url("/status/" + std::to_string(status)), {}, {}});

    ASSERT_TRUE(outcome.value) << status << ": " << outcome.text();
    EXPECT_EQ(outcome.value->status, status);
    EXPECT_EQ(outcome.value->body, R"({"success":false,"error_message":"status )" + std::to_string(status) + "\"}");
  }
}

TEST_F(QtHttpTransportTest, ARefusedConnectionFailsWithoutHeaderValues) {
  const std::string url = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/echo";

  const auto outcome = send({"GET", url + "?user_id=u1", {{"authorization", "Apikey secret"}}, {}});

  EXPECT_FALSE(outcome.value);
  // The expected message names the URL without its query, so user_id must not appear in it.
  EXPECT_EQ(outcome.message(), "GET " + url + " failed: Connection refused");
  EXPECT_THAT(outcome.text(), Not(HasSubstr("secret")));
}

TEST_F(QtHttpTransportTest, FollowsRedirectsOnlyWithinTheSameOrigin) {
  const auto same = send({"GET", server.url("/redirect/same-origin"), {{"authorization", "Apikey secret"}}, {}});
  ASSERT_TRUE(same.value) << same.text();
  EXPECT_EQ(same.value->status, 200);
  EXPECT_EQ(server.received()->header("authorization"), "Apikey secret");

  // A different header value from the first request: had the redirect reached /echo, the recorded
  // "Apikey secret" would have been replaced.
  const auto other = send({"GET", server.url("/redirect/other-host"), {{"authorization", "Apikey other"}}, {}});
  EXPECT_FALSE(other.value) << "the redirect to another host was followed";
  EXPECT_THAT(other.message(), StartsWith("GET " + server.url("/redirect/other-host") + " failed: "));
  EXPECT_EQ(server.received()->header("authorization"), "Apikey secret");  // nothing else arrived
}

TEST_F(QtHttpTransportTest, DestroyingTheTransportFailsTheRequestsInFlight) {
  auto inFlight = transport->send({"GET", server.url("/held?user_id=u1"), {{"authorization", "Apikey secret"}}, {}});
  // Waits until the handler has the request, so that what gets cancelled is truly in flight.
  ASSERT_TRUE(runUntil([this] { return server.heldArrived(); })) << "the request never reached the server";

  transport.reset();

  EXPECT_EQ(outcomeWithin(std::move(inFlight)).message(),
            "GET " + server.url("/held") + " failed: the request was cancelled");
}

TEST_F(QtHttpTransportTest, ARequestWhereNothingArrivesFailsWithoutHeaderValues) {
  transport = std::make_unique<QtHttpTransport>(400ms);
  // One path sends no response at all, the other stalls after 50 of 100 bytes; silence must end
  // both with the same message.
  for (const std::string path : {"/held", "/short"}) {
    const auto outcome = send({"GET", server.url(path + "?user_id=u1"), {{"authorization", "Apikey secret"}}, {}});

    EXPECT_FALSE(outcome.value) << path;
    EXPECT_EQ(outcome.message(), "GET " + server.url(path) + " failed: nothing arrived for 400 ms");
    EXPECT_THAT(outcome.text(), Not(HasSubstr("secret")));
  }
  const auto next = send({"GET", server.url("/echo"), {}, {}});
  ASSERT_TRUE(next.value) << "the transport is still usable: " << next.text();
  EXPECT_EQ(next.value->status, 200);
}

TEST_F(QtHttpTransportTest, AResponseThatKeepsArrivingIsNotCutShort) {
  // Ten pieces 60 ms apart take at least 600 ms, past the 400 ms limit, while each gap stays well
  // below it. A limit on the total time would fail here; a limit on silence does not.
  transport = std::make_unique<QtHttpTransport>(400ms);  // the whole takes longer

  const auto outcome = send({"GET", server.url("/trickle"), {}, {}});

  ASSERT_TRUE(outcome.value) << outcome.text();
  EXPECT_EQ(outcome.value->body, "[        ]");
}

}  // namespace
}  // namespace zolt
