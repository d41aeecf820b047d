// What a request is answered with, before it is written into httplib's response.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "json.h"

namespace httplib {
struct Response;
}

namespace devbackend {

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  bool isMedia = false;
  std::optional<int64_t> dropAfterBytes;  // see Fault::dropAfterBytes

  // 200 with the envelope around result.
  static Reply ok(Json result);
  // The status with a failed envelope carrying the message.
  static Reply error(int status, const std::string& message);

  void writeTo(httplib::Response& res) &&;
};

}  // namespace devbackend
