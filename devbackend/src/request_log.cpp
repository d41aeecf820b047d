/*
 * Keeps recent requests as ready-made JSON objects behind one mutex, so that adding, clearing and
 * listing can run on different threads.
 */
#include "request_log.h"

namespace devbackend {

void RequestLog::add(LoggedRequest r) {
  Json query = Json::object();
  for (const auto& [k, v] : r.query) query[k] = v;  // a repeated key keeps its last value
  std::lock_guard lock(mutex_);
  Json j = Json::object();
  j["seq"] = nextSeq_++;
  j["method"] = r.method;
  j["path"] = r.path;
  j["query"] = std::move(query);
  j["query_string"] = r.queryString;
  j["body"] = r.body;
  j["authorized"] = r.authorized;
  j["status"] = r.status;
  // At 10000 entries the oldest goes first, so the list never grows past the limit.
  if (entries_.size() >= kLimit) entries_.erase(entries_.begin());
  entries_.push_back(std::move(j));
}

void RequestLog::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

Json RequestLog::list() const {
  std::lock_guard lock(mutex_);
  return Json(entries_);
}

}  // namespace devbackend
