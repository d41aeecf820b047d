/*
 * Lets tests read and clear the request log and manage the injected faults over HTTP. Both work on
 * the fault table and log passed in by reference, the same ones the server uses for ordinary
 * requests, so a change takes effect there at once.
 */
#include "control_routes.h"

#include "http_error.h"
#include "json.h"

namespace devbackend {

ControlRoutes::ControlRoutes(FaultTable& faults, RequestLog& log) : faults_(faults), log_(log) {}

Reply ControlRoutes::answer(const std::string& method, const std::string& path, const std::string& body) {
  if (path == "/__requests") {
    // The log is the bare array, not an envelope: tests read it directly.
    if (method == "GET") return Reply{200, dump(log_.list())};
    if (method == "DELETE") {
      log_.clear();
      return Reply::ok(true);
    }
  } else if (path == "/__faults") {
    if (method == "GET" || method == "DELETE" || method == "POST") return faults(method, body);
  } else {
    throw HttpError(404, "no such control: " + path);
  }
  // Reached when the path is known but the method is not one it takes.
  throw HttpError(405, method + " is not allowed on " + path);
}

Reply ControlRoutes::faults(const std::string& method, const std::string& body) {
  if (method == "DELETE") faults_.clear();
  if (method == "POST") {
    const Json spec = Json::parse(body, nullptr, false);
    if (spec.is_discarded()) throw HttpError(400, "fault: the body is not JSON");
    // Tested before anything is added, so an object with "clear" is never taken as a fault.
    if (spec.is_object() && spec.contains("clear")) {
      if (spec["clear"] != true) throw HttpError(400, "fault: \"clear\" must be true");
      if (spec.contains("path")) {
        if (!spec["path"].is_string()) throw HttpError(400, "fault: \"path\" must be a string");
        faults_.clearPath(spec["path"].get<std::string>());
      } else {
        faults_.clear();
      }
    } else if (spec.is_array()) {
      // Entries are added one at a time, with no rollback of earlier ones if a later one throws.
      for (const auto& one : spec) faults_.add(one);
    } else {
      faults_.add(spec);
    }
  }
  // Every answer is the faults still active.
  return Reply::ok(faults_.list());
}

}  // namespace devbackend
