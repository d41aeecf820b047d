/*
 * Turns JSON fault specs into checked Fault records and hands them out to requests. A spec passes
 * through the checks in add, which stop at the first problem with an HttpError 400, and is then
 * stored with a fresh id at the end of a vector. take searches that vector from the newest end,
 * returns a copy and spends one use, so a fault with a use count disappears by itself. The vector
 * and the id counter are shared between callers and are touched only under the mutex.
 */
#include "fault_table.h"

#include <string_view>

#include "http_error.h"

namespace devbackend {
namespace {

void bad(const std::string& message) { throw HttpError(400, "fault: " + message); }

// Callers in this file use this for its check alone and keep the text. The last return is never
// reached, because bad always throws; it only gives the function a result on that path.
Json::json_pointer pointer(const std::string& text) {
  try {
    return Json::json_pointer(text);
  } catch (const Json::exception&) {
    bad("'" + text + "' is not a JSON pointer (RFC 6901, e.g. \"/result/0/id\")");
  }
  return Json::json_pointer();
}

}  // namespace

// Fields that are not set are left out, so a delay of 0 does not appear, and the content type
// appears only beside a raw body.
Json Fault::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["path"] = path;
  if (method) j["method"] = *method;
  if (status) j["status"] = *status;
  if (rawBody) {
    j["raw_body"] = *rawBody;
    j["content_type"] = contentType;
  }
  if (bodyJson) j["body_json"] = *bodyJson;
  if (success) j["success"] = *success;
  if (errorMessage) j["error_message"] = *errorMessage;
  if (!set.empty()) j["set"] = set;
  if (!remove.empty()) j["remove"] = remove;
  if (delayMs) j["delay_ms"] = delayMs;
  if (times) j["times"] = *times;
  if (dropAfterBytes) j["drop_after_bytes"] = *dropAfterBytes;
  return j;
}

Fault FaultTable::add(const Json& spec) {
  if (!spec.is_object()) bad("expected a JSON object");
  static const char* const known[] = {"path",    "method",        "status", "raw_body", "content_type", "body_json",
                                      "success", "error_message", "set",    "remove",   "delay_ms",     "times",
                                      "drop_after_bytes"};
  // A misspelt key, such as "delay" for "delay_ms", is answered with 400 instead of being silently
  // ignored.
  for (const auto& [key, value] : spec.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) bad("unknown key '" + key + "'");
  }
  Fault f;
  if (!spec.contains("path") || !spec["path"].is_string()) bad("\"path\" (a string) is required");
  f.path = spec["path"].get<std::string>();
  if (f.path.empty() || f.path[0] != '/') bad("\"path\" must start with '/'");
  if (f.path.rfind("/__", 0) == 0) bad("the /__ control paths cannot be faulted");
  if (spec.contains("method")) {
    if (!spec["method"].is_string()) bad("\"method\" must be a string");
    f.method = spec["method"].get<std::string>();
  }
  if (spec.contains("status")) {
    // The type is tested first, so that get is not called on a string. The range is tested on 64
    // bits, before narrowing to int: 4294967496 would otherwise wrap to 200 and pass.
    if (!spec["status"].is_number_integer() || spec["status"].get<int64_t>() < 100 ||
        spec["status"].get<int64_t>() > 599) {
      bad("\"status\" must be an integer from 100 to 599");
    }
    f.status = spec["status"].get<int>();
  }
  if (spec.contains("raw_body")) {
    if (!spec["raw_body"].is_string()) bad("\"raw_body\" must be a string");
    f.rawBody = spec["raw_body"].get<std::string>();
  }
  if (spec.contains("content_type")) {
    if (!spec["content_type"].is_string()) bad("\"content_type\" must be a string");
    f.contentType = spec["content_type"].get<std::string>();
  }
  if (spec.contains("body_json")) f.bodyJson = spec["body_json"];
  if (spec.contains("success")) {
    if (!spec["success"].is_boolean()) bad("\"success\" must be a boolean");
    f.success = spec["success"].get<bool>();
  }
  if (spec.contains("error_message")) {
    if (!spec["error_message"].is_string() && !spec["error_message"].is_null())
      bad("\"error_message\" must be a string or null");
    // This tests whether "success" was given, not its value, so false passes too. It works in
    // whatever order the client wrote the keys, because "success" has been read above.
    if (!f.success) bad("\"error_message\" goes with \"success\"");
    f.errorMessage = spec["error_message"];
  }
  if (spec.contains("set")) {
    if (!spec["set"].is_object()) bad("\"set\" must be an object of JSON pointer -> value");
    // Parsed only to refuse a malformed pointer now, with a 400, before the fault is stored.
    for (const auto& [p, v] : spec["set"].items()) pointer(p);
    f.set = spec["set"];
  }
  if (spec.contains("remove")) {
    if (!spec["remove"].is_array()) bad("\"remove\" must be an array of JSON pointers");
    for (const auto& p : spec["remove"]) {
      if (!p.is_string()) bad("\"remove\" must be an array of JSON pointers");
      pointer(p.get<std::string>());
      f.remove.push_back(p.get<std::string>());
    }
  }
  if (spec.contains("delay_ms")) {
    if (!spec["delay_ms"].is_number_integer() || spec["delay_ms"].get<int64_t>() < 0 ||
        spec["delay_ms"].get<int64_t>() > 60000) {
      bad("\"delay_ms\" must be an integer from 0 to 60000");
    }
    f.delayMs = spec["delay_ms"].get<int64_t>();
  }
  if (spec.contains("times")) {
    if (!spec["times"].is_number_integer() || spec["times"].get<int64_t>() < 1)
      bad("\"times\" must be a positive integer");
    f.times = spec["times"].get<int64_t>();
  }
  if (spec.contains("drop_after_bytes")) {
    if (!spec["drop_after_bytes"].is_number_integer() || spec["drop_after_bytes"].get<int64_t>() < 0)
      bad("\"drop_after_bytes\" must be an integer of 0 or more");
    f.dropAfterBytes = spec["drop_after_bytes"].get<int64_t>();
  }
  const int replacements = (f.rawBody ? 1 : 0) + (f.bodyJson ? 1 : 0) + (f.success ? 1 : 0);
  if (replacements > 1) bad("give at most one of \"raw_body\", \"body_json\" and \"success\"");
  if (replacements && (!f.set.empty() || !f.remove.empty()))
    bad("\"set\"/\"remove\" edit the normal body; they cannot go with a replaced body");
  // A path, method, content type or use count alone is not a change. "delay_ms": 0 counts as
  // nothing, but "drop_after_bytes": 0 is accepted, since there the presence is tested.
  if (!replacements && !f.status && f.set.empty() && f.remove.empty() && !f.delayMs && !f.dropAfterBytes) bad("the fault changes nothing");

  // Locked only after the checks, so a refused spec uses up no id and leaves the table as it was.
  std::lock_guard lock(mutex_);
  f.id = nextId_++;
  faults_.push_back(f);
  return f;
}

// nextId_ is kept, so ids are not reused after clearing.
void FaultTable::clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

void FaultTable::clearPath(const std::string& path) {
  std::lock_guard lock(mutex_);
  std::erase_if(faults_, [&](const Fault& f) { return f.path == path; });
}

std::optional<Fault> FaultTable::take(const std::string& method, const std::string& path) {
  std::lock_guard lock(mutex_);
  for (auto it = faults_.rbegin(); it != faults_.rend(); ++it) {
    const bool prefix = !it->path.empty() && it->path.back() == '*';
    const bool pathMatches =
        prefix ? path.starts_with(std::string_view(it->path).substr(0, it->path.size() - 1)) : path == it->path;
    if (!pathMatches) continue;
    // A fault without a method fits any method, and one for GET also covers HEAD. The comparison
    // is case-sensitive.
    if (it->method && *it->method != method && !(*it->method == "GET" && method == "HEAD")) continue;
    // Copied before the count changes, because erasing destroys the stored fault. The copy's times
    // therefore still includes this use.
    Fault f = *it;
    // With times 2, the first take leaves 1 and the second reaches 0 and erases. base() of a
    // reverse iterator points one past its element, hence the std::next. Returning straight
    // afterwards avoids using the invalidated iterator.
    if (it->times && --*it->times == 0) faults_.erase(std::next(it).base());
    return f;
  }
  return std::nullopt;
}

Json FaultTable::list() const {
  std::lock_guard lock(mutex_);
  Json out = Json::array();
  for (const auto& f : faults_) out.push_back(f.toJson());
  return out;
}

}  // namespace devbackend
