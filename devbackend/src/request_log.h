// What the server received, for GET /__requests: method, path, query, body and whether the
// authorization header matched; never the header itself.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "json.h"

namespace devbackend {

struct LoggedRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;  // in the order received
  std::string queryString;
  std::string body;
  bool authorized = false;
  int status = 0;
};

class RequestLog {
 public:
  void add(LoggedRequest r);
  void clear();
  Json list() const;

 private:
  static constexpr size_t kLimit = 10000;
  mutable std::mutex mutex_;
  std::vector<Json> entries_;
  int64_t nextSeq_ = 1;
};

}  // namespace devbackend
