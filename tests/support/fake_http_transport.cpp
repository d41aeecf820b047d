/*
 * send() records the request, picks an outcome from the rules and puts it in a PendingAnswer,
 * marked delivered at once or kept in held_ until release(). The outcome is fixed at the call, so
 * a rule added later does not change a held request.
 */
#include "support/fake_http_transport.h"

#include <ostream>
#include <utility>

#include "runtime/exception.h"

namespace zolt {

QCoro::Task<HttpResponse> FakeHttpTransport::awaitPending(std::shared_ptr<PendingAnswer<HttpResponse>> pending) {
  PendingAnswerAwaiter<HttpResponse> awaiter{std::move(pending)};  // named: g++ 12 destroys a temporary awaiter twice
  co_return co_await awaiter;
}

FakeHttpTransport::Matcher FakeHttpTransport::exactly(std::string method, std::string url) {
  return [method = std::move(method), url = std::move(url)](const HttpRequest& request) {
    return request.method == method && request.url == url;
  };
}

FakeHttpTransport::Matcher FakeHttpTransport::anyRequest() {
  return [](const HttpRequest&) { return true; };
}

HttpResponse FakeHttpTransport::json(int status, std::string body) {
  return HttpResponse{status, {{"content-type", "application/json"}}, std::move(body)};
}

// A rule is not used up by a match; it answers matching requests until a newer one overrides it.
void FakeHttpTransport::respond(Matcher matcher, HttpResponse response, Delivery delivery) {
  rules_.push_back(Rule{std::move(matcher), Outcome{std::move(response), {}}, delivery});
}

void FakeHttpTransport::fail(Matcher matcher, std::string message, Delivery delivery) {
  rules_.push_back(Rule{std::move(matcher), Outcome{std::nullopt, std::move(message)}, delivery});
}

QCoro::Task<HttpResponse> FakeHttpTransport::send(HttpRequest request) {
  requests_.push_back(request);
  // Stands when no rule matches: without a response, the text becomes the Exception below.
  Outcome outcome{std::nullopt, "No fake reply for " + request.method + " " + request.url};
  Delivery delivery = Delivery::now;
  // Newest first: after a 200 for anyRequest() and then a 500 for one exact GET, that GET gets 500
  // and other requests 200.
  for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
    if (!rule->matcher(request)) continue;
    outcome = rule->outcome;
    delivery = rule->delivery;
    break;
  }
  auto pending = std::make_shared<PendingAnswer<HttpResponse>>();
  pending->value = std::move(outcome.response);
  if (!pending->value) pending->error = std::make_exception_ptr(Exception(outcome.failure));
  if (delivery == Delivery::whenReleased) {
    held_.hold(pending);
  } else {
    pending->delivered = true;
  }
  return awaitPending(std::move(pending));
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in HttpRequest's namespace.
void PrintTo(const HttpRequest& request, std::ostream* out) {
  *out << request.method << ' ' << request.url;
  for (const auto& [name, value] : request.headers) {
    *out << " [" << name << ": " << (name == "authorization" ? "<hidden>" : value) << ']';
  }
  if (request.body) *out << " body " << *request.body;
}

}  // namespace zolt
