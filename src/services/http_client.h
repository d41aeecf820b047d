#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/http_transport.h"
#include "runtime/json_decoding.h"

namespace zolt {

// The backend client: a base URL, headers sent with every request, and a transport. A status
// outside 200..299 fails the request, and a response body is read as JSON. Error messages name
// the method and path, never a header value.
class HttpClient {
 public:
  // Query parameters in the order they are sent, as text ("true"/"false" for booleans).
  using Query = std::vector<std::pair<std::string, std::string>>;

  HttpClient(std::string baseUrl, HttpHeaders defaultHeaders, std::shared_ptr<HttpTransport> transport);

  // path is absolute under the base URL ("/api/v1/..."); names and values are percent-encoded.
  QCoro::Task<Json> get(std::string path, Query query = {}) const;
  // Sends the JSON text of body with the content type "application/json". Ordered JSON keeps
  // the key order a writer chose; plain Json converts to it.
  QCoro::Task<Json> post(std::string path, OrderedJson body) const;

  const std::string& baseUrl() const { return baseUrl_; }
  const HttpHeaders& defaultHeaders() const { return defaultHeaders_; }

  bool operator==(const HttpClient&) const = default;

 private:
  QCoro::Task<Json> exchange(std::string method, std::string path, std::string query,
                             std::optional<OrderedJson> body) const;

  std::string baseUrl_;
  HttpHeaders defaultHeaders_;
  std::shared_ptr<HttpTransport> transport_;
};

}  // namespace zolt
