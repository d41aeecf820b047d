#include "services/http_client.h"

#include <string_view>

namespace zolt {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Everything but the unreserved characters is escaped, so a value can never add a parameter or
// end the query ("&", "=", "#", "+").
std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : text) {
    if (isUnreserved(c)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

std::string queryText(const HttpClient::Query& query) {
  std::string text;
  for (const auto& [name, value] : query) {
    text += text.empty() ? '?' : '&';
    text += percentEncoded(name) + '=' + percentEncoded(value);
  }
  return text;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
  }
  return true;
}

// Only http(s): the base URL comes from the host, and another scheme (file:, data:) would make
// a request read something other than the backend. The address itself stays out of messages.
std::string requestUrl(std::string_view baseUrl, const std::string& pathAndQuery) {
  if (baseUrl.empty()) throw Exception("No backend address is configured");
  if (!startsWithIgnoringCase(baseUrl, "http://") && !startsWithIgnoringCase(baseUrl, "https://")) {
    throw Exception("The backend address is not an http or https URL");
  }
  while (baseUrl.ends_with('/')) baseUrl.remove_suffix(1);  // "https://host/" + "/api" -> one slash
  return std::string(baseUrl) + pathAndQuery;
}

}  // namespace

HttpClient::HttpClient(std::string baseUrl, HttpHeaders defaultHeaders, std::shared_ptr<HttpTransport> transport)
    : baseUrl_(std::move(baseUrl)), defaultHeaders_(std::move(defaultHeaders)), transport_(std::move(transport)) {}

QCoro::Task<Json> HttpClient::get(std::string path, Query query) const {
  return exchange("GET", std::move(path), queryText(query), std::nullopt);
}

QCoro::Task<Json> HttpClient::post(std::string path, OrderedJson body) const {
  return exchange("POST", std::move(path), {}, std::move(body));
}

QCoro::Task<Json> HttpClient::exchange(std::string method, std::string path, std::string query,
                                       std::optional<OrderedJson> body) const {
  // Everything is taken from this client before the first suspension: the client may be gone
  // by the time the response arrives.
  const std::string description = method + " " + path;
  HttpRequest request{std::move(method), requestUrl(baseUrl_, path + query), defaultHeaders_, std::nullopt};
  if (body) {
    request.body = body->dump();
    request.headers.emplace_back("content-type", "application/json");
  }
  const std::shared_ptr<HttpTransport> transport = transport_;
  if (!transport) throw Exception("No HTTP transport");

  const HttpResponse response = co_await transport->send(std::move(request));
  if (response.status < 200 || response.status > 299) {
    throw Exception("HTTP " + std::to_string(response.status) + " for " + description);
  }
  try {
    co_return parseJson(response.body);
  } catch (const DecodingError& error) {
    throw Exception("The response to " + description + " is not JSON: " + error.message());
  }
}

}  // namespace zolt
