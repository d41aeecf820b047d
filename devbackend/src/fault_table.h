// Faults that tests inject through POST /__faults: make the requests of a path answer with another
// status, a body that is not JSON, an unsuccessful envelope, edited fields, after a delay, or
// break off after some bytes of the body.
// The JSON form is documented in devbackend/README.md.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "json.h"

namespace devbackend {

struct Fault {
  int64_t id = 0;
  std::string path;  // exact path, or a prefix when it ends in '*'
  std::optional<std::string> method;
  std::optional<int> status;
  std::optional<std::string> rawBody;
  std::string contentType = "text/plain";
  std::optional<Json> bodyJson;
  std::optional<bool> success;
  std::optional<Json> errorMessage;  // set when the fault has "error_message" (a string or null)
  Json set = Json::object();         // JSON pointer -> value, applied to the normal body
  std::vector<std::string> remove;   // JSON pointers removed from the normal body
  int64_t delayMs = 0;
  // Sends the headers of the normal answer (its whole Content-Length) and this many bytes of its
  // body, then closes the connection: a download that dies half-way.
  std::optional<int64_t> dropAfterBytes;
  std::optional<int64_t> times;  // how many more requests it applies to; forever when empty

  Json toJson() const;
  // Whether the fault replaces the whole response rather than editing the normal one.
  bool replacesBody() const { return rawBody || bodyJson || success; }
};

class FaultTable {
 public:
  // Validates and adds one fault spec; throws HttpError(400) when it is malformed.
  Fault add(const Json& spec);
  void clear();
  void clearPath(const std::string& path);
  // The most recently added fault that matches, counting one use of it.
  std::optional<Fault> take(const std::string& method, const std::string& path);
  Json list() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Fault> faults_;
  int64_t nextId_ = 1;
};

}  // namespace devbackend
