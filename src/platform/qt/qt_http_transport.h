#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/http_transport.h"

class QNetworkAccessManager;

namespace zolt {

namespace qt_http_detail {
struct Exchange;
}

// HttpTransport over Qt Network, used on the thread that made it.
// - A request during which nothing moves (no connection, no byte sent or received) for the
//   inactivity timeout fails like a refused one, so a server that accepts and never answers, or
//   stops halfway through a body, blocks nobody for good.
// - Redirects are followed only within the same scheme, host and port: a followed redirect
//   carries the request's headers, the API key among them, so it may not lead anywhere else.
//   A redirect elsewhere fails the request.
// - Cookies are neither kept nor sent: no state passes from one request to the next.
// - Destroying the transport cancels what is in flight: each waiting request fails with an
//   Exception on a later turn of the event loop, never inside the destructor and never touching
//   the destroyed transport.
class QtHttpTransport final : public HttpTransport {
 public:
  static constexpr std::chrono::milliseconds kDefaultInactivityTimeout = std::chrono::seconds(30);

  explicit QtHttpTransport(std::chrono::milliseconds inactivityTimeout = kDefaultInactivityTimeout);
  ~QtHttpTransport() override;
  QtHttpTransport(const QtHttpTransport&) = delete;
  QtHttpTransport& operator=(const QtHttpTransport&) = delete;

  QCoro::Task<HttpResponse> send(HttpRequest request) override;

 private:
  std::chrono::milliseconds inactivityTimeout_;
  std::unique_ptr<QNetworkAccessManager> manager_;
  std::vector<std::shared_ptr<qt_http_detail::Exchange>> inFlight_;
};

}  // namespace zolt
