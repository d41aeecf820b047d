#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

namespace zolt {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One request as it goes on the wire: the URL is complete and already percent-encoded.
struct HttpRequest {
  std::string method;
  std::string url;
  HttpHeaders headers;
  std::optional<std::string> body;

  bool operator==(const HttpRequest&) const = default;
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers;
  std::string body;

  bool operator==(const HttpResponse&) const = default;
};

// Moves requests to a server and back.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  // Completes with the response whatever its status. Fails with an Exception only when no
  // response arrived (no host, refused, DNS, TLS, aborted); its message never holds header values,
  // since they carry the API key.
  virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
};

}  // namespace zolt
