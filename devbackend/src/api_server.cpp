/*
 * Connects httplib to the backend's routes: one handler takes the requests, checks the API key,
 * has a route group answer and turns exceptions into error replies. Paths starting with /__ go
 * straight to the control routes; the others pass a fault lookup first and then reach the API or
 * media routes. bind() must succeed before listen(), and it also completes the base URL in the
 * context that the API routes hold by reference. Requests run on several worker threads at once
 * and share the fault table, the log and the user store.
 */
#include "api_server.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <httplib.h>

#include "fault_injection.h"
#include "http_error.h"
#include "split_text.h"

namespace devbackend {
namespace {

// "/api/v1/x" -> "api", "v1", "x".
std::vector<std::string> splitPath(const std::string& path) {
  // The leading '/' is cut off first, otherwise an empty part would come before "api".
  return path.empty() ? std::vector<std::string>{} : splitText(path.substr(1), '/');
}

bool isLoopback(const std::string& addr) {
  return addr.rfind("127.", 0) == 0 || addr == "::1" || addr.rfind("::ffff:127.", 0) == 0;
}

bool constantTimeEquals(const std::string& a, const std::string& b) {
  // Looks at every byte of the longer text whatever the contents, so the time tells nothing.
  const size_t n = std::max(a.size(), b.size());
  // Unequal lengths count as a difference from the start: the shorter text is padded with zeros
  // below, so a trailing zero byte would otherwise compare equal.
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned char>(x ^ y);
  }
  volatile unsigned char result = diff;
  return result == 0;
}

std::string publicHost(const std::string& host) {
  if (host == "0.0.0.0" || host == "::" || host == "[::]") return "127.0.0.1";
  if (host.find(':') != std::string::npos && host.front() != '[') return "[" + host + "]";
  return host;
}

}  // namespace

// Members initialise in declaration order, so options_ must stay declared before media_, which
// reads the media directory from it.
ApiServer::ApiServer(Options options, const Catalogue& catalogue, UserStore& store)
    : options_(std::move(options)),
      api_(catalogue, store, ctx_),
      media_(options_.mediaDir),
      control_(faults_, log_),
      server_(std::make_unique<httplib::Server>()) {
  ctx_.exerciseSeconds = options_.exerciseSeconds;
  // A worker stays with its connection while that is kept alive, so 16 also bounds the connections
  // served at once.
  server_->new_task_queue = [] { return new httplib::ThreadPool(16); };
  server_->set_payload_max_length(1 << 20);
  server_->set_keep_alive_timeout(30);
  server_->set_keep_alive_max_count(1000);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  server_->Put(".*", handler);
  server_->Patch(".*", handler);
  server_->Delete(".*", handler);
  server_->Options(".*", handler);
  // Answers that httplib makes itself (a bad request line, a range it cannot serve) get the envelope too.
  server_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    // A reply that already has a body, such as an error envelope from handle(), is left as it is.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    res.set_content(dump(errorEnvelope("HTTP " + std::to_string(res.status))), "application/json");
    return httplib::Server::HandlerResponse::Handled;
  }));
  // Reached by exceptions thrown outside the try block of handle(), for instance while the query
  // is parsed.
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(dump(errorEnvelope("internal error")), "application/json");
  });
}

ApiServer::~ApiServer() = default;

int ApiServer::bind() {
  int port = options_.port;
  // Port 0 lets the system choose; the port it chose goes into the base URL.
  if (port == 0) {
    port = server_->bind_to_any_port(options_.host);
    if (port <= 0) return -1;
  } else if (!server_->bind_to_port(options_.host, port)) {
    return -1;
  }
  ctx_.baseUrl = "http://" + publicHost(options_.host) + ":" + std::to_string(port);
  return port;
}

bool ApiServer::listen() { return server_->listen_after_bind(); }

void ApiServer::stop() { server_->stop(); }

bool ApiServer::authorized(const std::string& header) const {
  return constantTimeEquals(header, "Apikey " + options_.apiKey);
}

void ApiServer::handle(const httplib::Request& req, httplib::Response& res) {
  // httplib has decoded req.path already; the query is read from the target to keep its order.
  const Query query = Query::ofTarget(req.target);
  const bool auth = authorized(req.get_header_value("authorization"));
  const bool controlPath = req.path.rfind("/__", 0) == 0;
  Reply reply;
  try {
    if (controlPath) {
      if (!isLoopback(req.remote_addr)) throw HttpError(403, "the test controls answer only on loopback");
      reply = control_.answer(req.method, req.path, req.body);
    } else {
      reply = serve(req.method, req.path, query, req.body, auth);
    }
  } catch (const HttpError& e) {
    reply = Reply::error(e.status(), e.what());
  } catch (const std::exception& e) {
    reply = Reply::error(500, std::string("internal error: ") + e.what());
  } catch (...) {
    reply = Reply::error(500, "internal error");
  }
  // Control calls stay out of the log, so reading it does not change it. The entry is made before
  // the reply is moved from.
  if (!controlPath) log_.add({req.method, req.path, query.pairs(), query.text(), req.body, auth, reply.status});
  std::move(reply).writeTo(res);
}

Reply ApiServer::serve(const std::string& method, const std::string& path, const Query& query, const std::string& body,
                       bool authorized) {
  auto answerNormally = [&] { return route(method, path, query, body, authorized); };
  // The fault is taken before the key check in route(), so a fault that replaces the body answers
  // without that check.
  const auto fault = faults_.take(method, path);
  return fault ? injectFault(*fault, answerNormally) : answerNormally();
}

Reply ApiServer::route(const std::string& method, const std::string& path, const Query& query, const std::string& body,
                       bool authorized) {
  const auto parts = splitPath(path);
  if (parts.size() >= 2 && parts[0] == "api" && parts[1] == "v1") {
    if (!authorized) throw HttpError(401, "missing or wrong API key: send the header 'authorization: Apikey <key>'");
    return api_.answer(method, parts, query, body);
  }
  if (parts.size() >= 2 && parts[0] == "media")
    return media_.answer(method, path.substr(std::string("/media/").size()));
  throw HttpError(404, "no such endpoint: " + method + " " + path);
}

}  // namespace devbackend
