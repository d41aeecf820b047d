// The HTTP side of zolt-devbackend: the module's REST API under /api/v1/ (spec Parts 3.1, 4.1, 5.1,
// 6.2), media under /media/, and the loopback-only test controls /__requests and /__faults.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue.h"
#include "fault_table.h"
#include "json.h"
#include "media_files.h"
#include "options.h"
#include "request_log.h"
#include "user_store.h"
#include "wire_writer.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devbackend {

using Query = std::vector<std::pair<std::string, std::string>>;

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
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool isMedia = false;
    std::optional<int64_t> dropAfterBytes;  // see Fault::dropAfterBytes
  };

  void handle(const httplib::Request& req, httplib::Response& res);
  Reply serve(const std::string& method, const std::string& path, const Query& query, const std::string& body,
              bool authorized);
  Reply control(const std::string& method, const std::string& path, const std::string& body);
  Reply api(const std::string& method, const std::vector<std::string>& parts, const Query& query,
            const std::string& body);
  Reply media(const std::string& method, const std::string& relative);

  Json assessmentValues(const Query& query);
  Json submitAssessmentValues(const std::string& body);
  Json templates(const Query& query);
  Reply generateFromAttributes(const Query& query);

  bool authorized(const std::string& header) const;

  Options options_;
  const Catalogue& catalogue_;
  UserStore& store_;
  MediaFiles media_;
  FaultTable faults_;
  RequestLog log_;
  WireContext ctx_;
  std::atomic<int64_t> nextWorkoutId_{5001};
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace devbackend
