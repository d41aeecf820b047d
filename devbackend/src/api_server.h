// The HTTP side of zolt-devbackend: the module's REST API under /api/v1/, media under /media/,
// and the loopback-only test controls /__requests and /__faults. It checks the API key and the
// peer, applies injected faults and logs the requests; the routes themselves answer.
#pragma once

#include <memory>
#include <string>

#include "api_routes.h"
#include "catalogue.h"
#include "control_routes.h"
#include "fault_table.h"
#include "media_routes.h"
#include "options.h"
#include "query.h"
#include "reply.h"
#include "request_log.h"
#include "user_store.h"
#include "wire_writer.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devbackend {

class ApiServer {
 public:
  ApiServer(Options options, const Catalogue& catalogue, UserStore& store);
  ~ApiServer();

  // Binds the listening socket; returns the port, or -1 when it cannot.
  int bind();
  // The address that clients (and media URLs) use, e.g. "http://127.0.0.1:8787".
  const std::string& baseUrl() const { return ctx_.baseUrl; }
  // Serves until stop(); false when the server could not run.
  bool listen();
  void stop();

 private:
  void handle(const httplib::Request& req, httplib::Response& res);
  Reply serve(const std::string& method, const std::string& path, const Query& query, const std::string& body,
              bool authorized);
  Reply route(const std::string& method, const std::string& path, const Query& query, const std::string& body,
              bool authorized);
  bool authorized(const std::string& header) const;

  Options options_;
  WireContext ctx_;
  FaultTable faults_;
  RequestLog log_;
  ApiRoutes api_;
  MediaRoutes media_;
  ControlRoutes control_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace devbackend
