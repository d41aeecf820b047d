/*
 * Builds GET and POST requests, sends them through the client, and passes on only a reply that is
 * a JSON object.
 */
#include "services/repository_call.h"

namespace zolt {

RepositoryRequest RepositoryRequest::get(std::string path, HttpClient::Query query) {
  return RepositoryRequest{std::move(path), std::move(query), std::nullopt};
}

RepositoryRequest RepositoryRequest::post(std::string path, OrderedJson body) {
  return RepositoryRequest{std::move(path), {}, std::move(body)};
}

// The presence of body alone chooses POST, and query is then not sent.
QCoro::Task<Json> RepositoryRequest::sendWith(const HttpClient& client) const {
  return body ? client.post(path, *body) : client.get(path, query);
}

namespace repository_call_detail {

QCoro::Task<Json> fetchEnvelope(HttpClient client, RepositoryRequest request) {
  // Both parameters are held by value in the coroutine frame, so the request's path and body
  // outlive the wait.
  Json envelope = co_await request.sendWith(client);
  const JsonReader reader(envelope);
  reader.requireType(reader.isObject(), "object");
  co_return envelope;
}

void failUnsuccessful(const JsonReader& envelope, const std::string& operationName) {
  throw Exception(envelope.optional<std::string>("error_message").value_or("Error " + operationName));
}

}  // namespace repository_call_detail

}  // namespace zolt
