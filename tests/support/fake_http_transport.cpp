#include "support/fake_http_transport.h"

#include <coroutine>
#include <ostream>
#include <utility>

#include "runtime/exception.h"

namespace zolt {

// A request waiting for its held outcome.
struct FakeHttpTransport::Pending {
  Outcome outcome;
  bool delivered = false;
  std::coroutine_handle<> waiter;

  void deliver() {
    delivered = true;
    if (waiter) std::exchange(waiter, nullptr).resume();
  }
};

// Awaiters get copied on their way into co_await, so this one shares the pending state.
struct FakeHttpTransport::PendingAwaiter {
  std::shared_ptr<Pending> pending;

  bool await_ready() const noexcept { return pending->delivered; }
  void await_suspend(std::coroutine_handle<> waiter) { pending->waiter = waiter; }
  HttpResponse await_resume() const {
    if (!pending->outcome.response) throw Exception(pending->outcome.failure);
    return *pending->outcome.response;
  }
};

QCoro::Task<HttpResponse> FakeHttpTransport::awaitPending(std::shared_ptr<Pending> pending) {
  PendingAwaiter awaiter{std::move(pending)};  // named: g++ 12 destroys a temporary awaiter twice
  co_return co_await awaiter;
}

FakeHttpTransport::~FakeHttpTransport() {
  // Held requests fail rather than wait forever (and leak what their coroutines hold).
  for (const auto& pending : std::exchange(held_, {})) {
    pending->outcome = Outcome{std::nullopt, "The fake transport was destroyed"};
    pending->deliver();
  }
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

void FakeHttpTransport::respond(Matcher matcher, HttpResponse response, Delivery delivery) {
  rules_.push_back(Rule{std::move(matcher), Outcome{std::move(response), {}}, delivery});
}

void FakeHttpTransport::fail(Matcher matcher, std::string message, Delivery delivery) {
  rules_.push_back(Rule{std::move(matcher), Outcome{std::nullopt, std::move(message)}, delivery});
}

std::size_t FakeHttpTransport::release() {
  const auto released = std::exchange(held_, {});
  for (const auto& pending : released) pending->deliver();
  return released.size();
}

QCoro::Task<HttpResponse> FakeHttpTransport::send(HttpRequest request) {
  requests_.push_back(request);
  auto pending = std::make_shared<Pending>();
  pending->outcome = Outcome{std::nullopt, "No fake reply for " + request.method + " " + request.url};
  for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
    if (!rule->matcher(request)) continue;
    pending->outcome = rule->outcome;
    if (rule->delivery == Delivery::whenReleased) {
      held_.push_back(pending);
      return awaitPending(std::move(pending));
    }
    break;
  }
  pending->delivered = true;
  return awaitPending(std::move(pending));
}

void PrintTo(const HttpRequest& request, std::ostream* out) {
  *out << request.method << ' ' << request.url;
  for (const auto& [name, value] : request.headers) {
    *out << " [" << name << ": " << (name == "authorization" ? "<hidden>" : value) << ']';
  }
  if (request.body) *out << " body " << *request.body;
}

}  // namespace zolt
