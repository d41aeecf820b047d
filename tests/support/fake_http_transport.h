#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_transport.h"
#include "support/pending_answer.h"

namespace zolt {

// The test double of HttpTransport: records every request and answers from a table of rules.
// The most recently added rule that matches a request decides its outcome: a response or an
// Exception, given at once or held until release(). A request no rule matches fails.
class FakeHttpTransport final : public HttpTransport {
 public:
  using Matcher = std::function<bool(const HttpRequest&)>;
  enum class Delivery { now, whenReleased };

  static Matcher exactly(std::string method, std::string url);
  static Matcher anyRequest();
  // A response with the given status and body, typed as JSON.
  static HttpResponse json(int status, std::string body);

  void respond(Matcher matcher, HttpResponse response, Delivery delivery = Delivery::now);
  void fail(Matcher matcher, std::string message, Delivery delivery = Delivery::now);

  // Delivers the held outcomes, oldest first, resuming their requests at once; returns how many.
  std::size_t release() { return held_.release(); }
  std::size_t heldCount() const { return held_.count(); }

  const std::vector<HttpRequest>& requests() const { return requests_; }

  QCoro::Task<HttpResponse> send(HttpRequest request) override;

 private:
  struct Outcome {
    std::optional<HttpResponse> response;
    std::string failure;
  };
  struct Rule {
    Matcher matcher;
    Outcome outcome;
    Delivery delivery;
  };

  // Owns only the pending request: the fake may be gone by the time it resumes.
  static QCoro::Task<HttpResponse> awaitPending(std::shared_ptr<PendingAnswer<HttpResponse>> pending);

  std::vector<Rule> rules_;
  std::vector<HttpRequest> requests_;
  HeldAnswers<HttpResponse> held_{"fake transport"};
};

// How test failures show a request; the value of "authorization" stays hidden.
void PrintTo(const HttpRequest& request, std::ostream* out);

}  // namespace zolt
