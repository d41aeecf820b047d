// The test controls under /__ (loopback only, checked by the caller): GET/DELETE /__requests and
// GET/POST/DELETE /__faults. The JSON forms are documented in devbackend/README.md.
#pragma once

#include <string>

#include "fault_table.h"
#include "reply.h"
#include "request_log.h"

namespace devbackend {

class ControlRoutes {
 public:
  ControlRoutes(FaultTable& faults, RequestLog& log);

  Reply answer(const std::string& method, const std::string& path, const std::string& body);

 private:
  Reply faults(const std::string& method, const std::string& body);

  FaultTable& faults_;
  RequestLog& log_;
};

}  // namespace devbackend
