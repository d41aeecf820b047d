#pragma once

// The one way a repository operation talks to the backend:
//   1. the client the repository was made with (from the httpClient cell);  2. send the request and wait;
//   3. read the body as a JSON object, the envelope;  4. "success" must be a boolean;
//   5. true: convert "result";  6. false: fail with "error_message", or "Error <operation>";
//   7. any failure of 1-6 is caught and raised again as an Exception whose message is the
//      caught error's text form ("Exception: ..."), so step 6's text ends up prefixed twice.

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "runtime/exception.h"
#include "runtime/json_decoding.h"
#include "services/http_client.h"

namespace zolt {

// What one repository operation asks of the backend: a GET with query parameters, or a POST
// with a JSON body.
struct RepositoryRequest {
  static RepositoryRequest get(std::string path, HttpClient::Query query = {});
  static RepositoryRequest post(std::string path, OrderedJson body);

  std::string path;
  HttpClient::Query query;
  std::optional<OrderedJson> body;  // present for a POST

  QCoro::Task<Json> sendWith(const HttpClient& client) const;
};

namespace repository_call_detail {
// Steps 2-3. The client is a copy: the repository that made the call may be gone by the time the
// response arrives.
QCoro::Task<Json> fetchEnvelope(HttpClient client, RepositoryRequest request);
// Step 6.
[[noreturn]] void failUnsuccessful(const JsonReader& envelope, const std::string& operationName);
}  // namespace repository_call_detail

// Runs steps 1-7. convert reads the envelope's "result" (its reader's path is "$.result").
// valueWhenUnsuccessful, when given, is the operation's value for "success" false instead of
// failing. For example:
//   return repositoryCall<std::vector<UserBodyFlag>>(
//       client_, "getUserBodyFlags", RepositoryRequest::get("/api/v1/body_segments/user_body_flags", {{"user_id",
//       id}}),
//       [](const JsonReader& result) { return result.listOf<UserBodyFlag>(); });
template <typename T>
QCoro::Task<T> repositoryCall(HttpClient client, std::string operationName, RepositoryRequest request,
                              std::function<T(const JsonReader& result)> convert,
                              std::optional<T> valueWhenUnsuccessful = std::nullopt) {
  try {
    const Json envelope = co_await repository_call_detail::fetchEnvelope(std::move(client), std::move(request));
    const JsonReader reader(envelope);
    if (reader.required<bool>("success")) co_return convert(reader.at("result"));
    if (valueWhenUnsuccessful) co_return std::move(*valueWhenUnsuccessful);
    repository_call_detail::failUnsuccessful(reader, operationName);
  } catch (...) {
    throw Exception(errorText(std::current_exception()));
  }
}

}  // namespace zolt
