#include "api_server.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "health.h"
#include "http_error.h"
#include "workout_builder.h"

namespace devbackend {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding of one query component ('+' is a blank there).
std::string decodeComponent(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The query of a request target, in the order the client wrote it (httplib's own map sorts it).
std::pair<Query, std::string> parseQuery(const std::string& target) {
  Query query;
  const auto mark = target.find('?');
  if (mark == std::string::npos) return {query, ""};
  std::string text = target.substr(mark + 1);
  if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('&', start), text.size());
    const std::string part = text.substr(start, end - start);
    if (!part.empty()) {
      const auto eq = part.find('=');
      query.emplace_back(decodeComponent(part.substr(0, eq)),
                         eq == std::string::npos ? "" : decodeComponent(part.substr(eq + 1)));
    }
    start = end + 1;
  }
  return {query, text};
}

std::optional<std::string> param(const Query& query, const std::string& key) {
  for (const auto& [k, v] : query) {
    if (k == key) return v;
  }
  return std::nullopt;
}

std::string requiredParam(const Query& query, const std::string& key) {
  auto v = param(query, key);
  if (!v || v->empty()) throw HttpError(400, "the query parameter '" + key + "' is required");
  return *v;
}

std::optional<int64_t> parseId(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || v < 0) return std::nullopt;
  return v;
}

int64_t requireId(const std::string& text, const std::string& what) {
  auto id = parseId(text);
  if (!id) throw HttpError(400, what + " must be a whole number, not '" + text + "'");
  return *id;
}

std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 1;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool isLoopback(const std::string& addr) {
  return addr.rfind("127.", 0) == 0 || addr == "::1" || addr.rfind("::ffff:127.", 0) == 0;
}

std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool constantTimeEquals(const std::string& a, const std::string& b) {
  // Looks at every byte of the longer text whatever the contents, so the time tells nothing.
  const size_t n = std::max(a.size(), b.size());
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

ApiServer::ApiServer(Options options, const Catalogue& catalogue, UserStore& store)
    : options_(std::move(options)),
      catalogue_(catalogue),
      store_(store),
      media_(options_.mediaDir),
      server_(std::make_unique<httplib::Server>()) {
  ctx_.exerciseSeconds = options_.exerciseSeconds;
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
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    res.set_content(dump(errorEnvelope("HTTP " + std::to_string(res.status))), "application/json");
    return httplib::Server::HandlerResponse::Handled;
  }));
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(dump(errorEnvelope("internal error")), "application/json");
  });
}

ApiServer::~ApiServer() = default;

int ApiServer::bind() {
  int port = options_.port;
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
  Reply reply;
  const auto [query, queryString] = parseQuery(req.target);
  const bool auth = authorized(req.get_header_value("authorization"));
  const bool controlPath = req.path.rfind("/__", 0) == 0;
  try {
    if (controlPath) {
      if (!isLoopback(req.remote_addr)) throw HttpError(403, "the test controls answer only on loopback");
      reply = control(req.method, req.path, req.body);
    } else {
      reply = serve(req.method, req.path, query, req.body, auth);
    }
  } catch (const HttpError& e) {
    reply = Reply{e.status(), dump(errorEnvelope(e.what()))};
  } catch (const std::exception& e) {
    reply = Reply{500, dump(errorEnvelope(std::string("internal error: ") + e.what()))};
  } catch (...) {
    reply = Reply{500, dump(errorEnvelope("internal error"))};
  }
  if (!controlPath) log_.add({req.method, req.path, query, queryString, req.body, auth, reply.status});

  // A media file answered 200 leaves the status to httplib, which then serves a Range as 206.
  if (!(reply.isMedia && reply.status == 200)) res.status = reply.status;
  if (reply.isMedia) {
    res.set_header("Accept-Ranges", "bytes");
    res.set_header("Cache-Control", "public, max-age=3600");
  } else {
    res.set_header("Cache-Control", "no-store");
  }
  if (reply.dropAfterBytes) {
    // The whole length is announced; the provider gives up at the limit and httplib then closes
    // the connection, as a network that dies mid-download does.
    res.status = reply.status;
    auto body = std::make_shared<const std::string>(std::move(reply.body));
    const std::size_t limit = std::min(static_cast<std::size_t>(*reply.dropAfterBytes), body->size());
    res.set_content_provider(body->size(), reply.contentType,
                             [body, limit](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               if (offset >= limit) return false;
                               return sink.write(body->data() + offset, std::min(length, limit - offset));
                             });
    return;
  }
  res.set_content(std::move(reply.body), reply.contentType);
}

ApiServer::Reply ApiServer::serve(const std::string& method, const std::string& path, const Query& query,
                                  const std::string& body, bool authorized) {
  const auto fault = faults_.take(method, path);
  if (fault && fault->delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
  if (fault && fault->replacesBody()) {
    Reply r;
    r.status = fault->status.value_or(200);
    if (fault->rawBody) {
      r.body = *fault->rawBody;
      r.contentType = fault->contentType;
    } else if (fault->bodyJson) {
      r.body = dump(*fault->bodyJson);
    } else {
      Json j = Json::object();
      j["success"] = *fault->success;
      j["result"] = nullptr;
      if (fault->errorMessage) j["error_message"] = *fault->errorMessage;
      r.body = dump(j);
    }
    r.dropAfterBytes = fault->dropAfterBytes;
    return r;
  }

  Reply reply;
  try {
    const auto parts = splitPath(path);
    if (parts.size() >= 2 && parts[0] == "api" && parts[1] == "v1") {
      if (!authorized) throw HttpError(401, "missing or wrong API key: send the header 'authorization: Apikey <key>'");
      reply = api(method, parts, query, body);
    } else if (parts.size() >= 2 && parts[0] == "media") {
      reply = media(method, path.substr(std::string("/media/").size()));
    } else {
      throw HttpError(404, "no such endpoint: " + method + " " + path);
    }
  } catch (const HttpError& e) {
    if (!fault) throw;
    reply = Reply{e.status(), dump(errorEnvelope(e.what()))};
  }

  if (fault) {
    if (!fault->set.empty() || !fault->remove.empty()) {
      Json j = Json::parse(reply.body, nullptr, false);
      if (!j.is_discarded()) {
        applyEdits(*fault, j);
        reply.body = dump(j);
      }
    }
    if (fault->status) {
      reply.status = *fault->status;
      reply.isMedia = false;
      if (*fault->status >= 400 && fault->set.empty() && fault->remove.empty()) {
        reply.body = dump(errorEnvelope("injected fault: HTTP " + std::to_string(*fault->status)));
        reply.contentType = "application/json";
      }
    }
    reply.dropAfterBytes = fault->dropAfterBytes;
  }
  return reply;
}

ApiServer::Reply ApiServer::control(const std::string& method, const std::string& path, const std::string& body) {
  if (path == "/__requests") {
    if (method == "GET") return Reply{200, dump(log_.list())};
    if (method == "DELETE") {
      log_.clear();
      return Reply{200, dump(envelope(true))};
    }
    throw HttpError(405, method + " is not allowed on " + path);
  }
  if (path == "/__faults") {
    if (method == "GET") return Reply{200, dump(envelope(faults_.list()))};
    if (method == "DELETE") {
      faults_.clear();
      return Reply{200, dump(envelope(faults_.list()))};
    }
    if (method == "POST") {
      const Json spec = Json::parse(body, nullptr, false);
      if (spec.is_discarded()) throw HttpError(400, "fault: the body is not JSON");
      if (spec.is_object() && spec.contains("clear")) {
        if (spec["clear"] != true) throw HttpError(400, "fault: \"clear\" must be true");
        if (spec.contains("path")) {
          if (!spec["path"].is_string()) throw HttpError(400, "fault: \"path\" must be a string");
          faults_.clearPath(spec["path"].get<std::string>());
        } else {
          faults_.clear();
        }
      } else if (spec.is_array()) {
        for (const auto& one : spec) faults_.add(one);
      } else {
        faults_.add(spec);
      }
      return Reply{200, dump(envelope(faults_.list()))};
    }
    throw HttpError(405, method + " is not allowed on " + path);
  }
  throw HttpError(404, "no such control: " + path);
}

ApiServer::Reply ApiServer::media(const std::string& method, const std::string& relative) {
  if (method != "GET" && method != "HEAD") throw HttpError(405, method + " is not allowed on media");
  const auto found = media_.resolve(relative);
  switch (found.outcome) {
    case MediaFiles::Outcome::Invalid: throw HttpError(400, "invalid media path");
    case MediaFiles::Outcome::Outside: throw HttpError(403, "the media path leads outside the media folder");
    case MediaFiles::Outcome::Missing: throw HttpError(404, "no such media file: " + relative);
    case MediaFiles::Outcome::Found: break;
  }
  std::ifstream in(found.file, std::ios::binary);
  if (!in) throw HttpError(404, "cannot read media file: " + relative);
  Reply r;
  r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  r.contentType = MediaFiles::mimeType(found.file);
  r.isMedia = true;
  return r;
}

ApiServer::Reply ApiServer::api(const std::string& method, const std::vector<std::string>& parts, const Query& query,
                                const std::string& body) {
  // parts: "api", "v1", area, ...
  const std::string m = method == "HEAD" ? "GET" : method;
  auto only = [&](const char* allowed) {
    if (m != allowed) throw HttpError(405, method + " is not allowed here; use " + allowed);
  };
  auto ok = [](Json result) { return Reply{200, dump(envelope(std::move(result)))}; };
  const size_t n = parts.size();
  const std::string area = n > 2 ? parts[2] : "";

  if (area == "assessments" && n == 3) {
    only("GET");
    Json list = Json::array();
    for (auto id : catalogue_.topLevelAssessmentIds)
      list.push_back(writeAssessment(catalogue_, *catalogue_.assessment(id), ctx_));
    return ok(std::move(list));
  }
  if (area == "assessments" && n == 4) {
    only("GET");
    const int64_t id = requireId(parts[3], "the assessment id");
    const Assessment* a = catalogue_.assessment(id);
    if (!a) throw HttpError(404, "assessment " + std::to_string(id) + " not found");
    return ok(writeAssessment(catalogue_, *a, ctx_));
  }
  if (area == "assessment_values" && n == 3) {
    if (m == "GET") return ok(assessmentValues(query));
    only("POST");
    return ok(submitAssessmentValues(body));
  }
  if (area == "movement_health" && n == 4 && parts[3] == "score") {
    only("GET");
    const auto user = requiredParam(query, "user_id");
    const auto results = latestResults(catalogue_, store_.valuesOf(user));
    Json score = Json::object();
    score["movement_health_score"] = movementHealthScore(results);
    return ok(std::move(score));
  }
  if (area == "body_segments" && n == 4 && parts[3] == "user_body_flags") {
    only("GET");
    const auto user = requiredParam(query, "user_id");
    Json list = Json::array();
    for (const auto& f : bodyFlags(catalogue_, latestResults(catalogue_, store_.valuesOf(user)))) {
      Json j = Json::object();
      j["body_segment_id"] = f.segment->id;
      j["status"] = f.status;
      j["label"] = f.segment->label;
      list.push_back(std::move(j));
    }
    return ok(std::move(list));
  }
  if (area == "body_segments" && n == 4 && parts[3] == "body_segment_exercises") {
    only("GET");
    const auto user = requiredParam(query, "user_id");
    const auto exclude = param(query, "exclude_all_equipment").value_or("false");
    if (exclude != "true" && exclude != "false") {
      throw HttpError(400, "exclude_all_equipment must be true or false, not '" + exclude + "'");
    }
    const auto flags = bodyFlags(catalogue_, latestResults(catalogue_, store_.valuesOf(user)));
    return ok(prescriptions(catalogue_, flags, exclude == "true", ctx_));
  }
  if (area == "workout_templates" && n == 4 && parts[3] == "list") {
    only("GET");
    return ok(templates(query));
  }
  if (area == "workout_templates" && n == 4 && parts[3] == "attributes") {
    only("GET");
    return ok(writeAttributes(catalogue_.attributes));
  }
  if (area == "workout_templates" && n == 4 && parts[3] == "generate_workout_from_attributes") {
    only("GET");
    return generateFromAttributes(query);
  }
  if (area == "workout_templates" && n == 5 && parts[4] == "generate_workout") {
    only("GET");
    const int64_t id = requireId(parts[3], "the workout template id");
    requiredParam(query, "user_id");
    const WorkoutTemplate* t = catalogue_.workoutTemplate(id);
    if (!t) throw HttpError(404, "workout template " + std::to_string(id) + " not found");
    return ok(writeWorkout(catalogue_, workoutFromTemplate(catalogue_, *t, nextWorkoutId_++), ctx_));
  }
  if (area == "exercises" && n == 4 && parts[3] == "equipment") {
    only("GET");
    Json list = Json::array();
    for (const auto& e : catalogue_.equipment) list.push_back(writeEquipment(e));
    return ok(std::move(list));
  }
  throw HttpError(
      404, "no such endpoint: " + method + " /" + [&] {
        std::string p;
        for (size_t i = 0; i < parts.size(); ++i) p += (i ? "/" : "") + parts[i];
        return p;
      }());
}

Json ApiServer::assessmentValues(const Query& query) {
  const auto user = requiredParam(query, "user_id");
  const auto values = store_.valuesOf(user);
  Json list = Json::array();
  for (const auto& v : values.values) list.push_back(writeUserValue(v, user, values.zoltUserId, ctx_));
  return list;
}

Json ApiServer::submitAssessmentValues(const std::string& body) {
  const Json request = Json::parse(body, nullptr, false);
  if (request.is_discarded()) throw HttpError(400, "the body is not JSON");
  if (!request.is_array() || request.empty()) {
    throw HttpError(400, "the body must be a JSON array of {\"user_id\", \"assessment_values\"} objects");
  }
  // Check everything first, then store: a request is kept whole or not at all.
  std::vector<std::pair<std::string, std::vector<StoredValue>>> accepted;
  for (const auto& item : request) {
    if (!item.is_object()) throw HttpError(400, "each element of the body must be an object");
    if (!item.contains("user_id") || !item["user_id"].is_string() || item["user_id"].get<std::string>().empty()) {
      throw HttpError(400, "\"user_id\" must be a non-empty string");
    }
    if (!item.contains("assessment_values") || !item["assessment_values"].is_object() ||
        item["assessment_values"].empty()) {
      throw HttpError(400, "\"assessment_values\" must be a non-empty object keyed by assessment id");
    }
    std::vector<StoredValue> values;
    for (const auto& [key, value] : item["assessment_values"].items()) {
      const auto id = parseId(key);
      if (!id) throw HttpError(400, "the key '" + key + "' of \"assessment_values\" is not an assessment id");
      const Assessment* a = catalogue_.assessment(*id);
      if (!a) throw HttpError(404, "assessment " + key + " not found");
      if (!a->subAssessmentIds.empty()) {
        throw HttpError(422, "assessment " + key + " is a primary assessment: submit its sub-assessments instead");
      }
      StoredValue v;
      v.assessmentId = a->id;
      v.isBilateral = a->isBilateral;
      auto check = [&](const std::string& text) {
        if (auto problem = checkValue(*a, text)) throw HttpError(422, *problem);
      };
      if (a->isBilateral) {
        if (!value.is_object() || !value.contains("left_value") || !value.contains("right_value") ||
            value.size() != 2) {
          throw HttpError(400,
                          "assessment " + key +
                              " is bilateral: its value must be {\"left_value\": text, \"right_value\": text or null}");
        }
        if (!value["left_value"].is_string())
          throw HttpError(400, "\"left_value\" of assessment " + key + " must be text");
        if (!value["right_value"].is_string() && !value["right_value"].is_null()) {
          throw HttpError(400, "\"right_value\" of assessment " + key + " must be text or null");
        }
        v.leftValue = value["left_value"].get<std::string>();
        check(*v.leftValue);
        if (value["right_value"].is_string()) {
          v.rightValue = value["right_value"].get<std::string>();
          check(*v.rightValue);
        }
      } else {
        if (!value.is_string()) throw HttpError(400, "assessment " + key + " is one-sided: its value must be text");
        v.value = value.get<std::string>();
        check(*v.value);
      }
      values.push_back(std::move(v));
    }
    accepted.emplace_back(item["user_id"].get<std::string>(), std::move(values));
  }
  Json created = Json::array();
  for (auto& [user, values] : accepted) {
    std::vector<StoredValue> stored;
    try {
      stored = store_.add(user, std::move(values));
    } catch (const std::runtime_error& e) {
      throw HttpError(500, e.what());
    }
    const auto zoltUserId = store_.valuesOf(user).zoltUserId;
    for (const auto& v : stored) created.push_back(writeUserValue(v, user, zoltUserId, ctx_));
  }
  return created;
}

Json ApiServer::templates(const Query& query) {
  std::vector<std::string> wanted;
  if (auto tags = param(query, "tags")) {
    std::stringstream ss(*tags);
    for (std::string tag; std::getline(ss, tag, ',');) {
      if (!tag.empty()) wanted.push_back(tag);
    }
  }
  Json list = Json::array();
  for (const auto& t : catalogue_.templates) {
    bool match = wanted.empty();
    for (const auto& tag : t.tags) {
      for (const auto& w : wanted) match = match || tag == w;
    }
    if (match) list.push_back(writeTemplate(catalogue_, t, ctx_));
  }
  return list;
}

ApiServer::Reply ApiServer::generateFromAttributes(const Query& query) {
  AttributeRequest r;
  requiredParam(query, "user_id");
  static const std::string kEquipment = "available_equipment";
  for (const auto& [key, value] : query) {
    if (key == "duration") {
      const auto minutes = parseId(value);
      if (!minutes || *minutes < 1 || *minutes > 600) {
        throw HttpError(400, "duration must be a whole number of minutes from 1 to 600, not '" + value + "'");
      }
      r.durationMinutes = *minutes;
    } else if (key == "area_of_body" || key == "modality") {
      if (value.empty()) throw HttpError(400, "'" + key + "' is sent empty; leave it out instead");
      (key == "modality" ? r.modality : r.areaOfBody) = value;
    } else if (key.rfind(kEquipment, 0) == 0) {
      // "available_equipment[ID]" = "ID"
      const bool shaped = key.size() > kEquipment.size() + 2 && key[kEquipment.size()] == '[' && key.back() == ']';
      const auto id =
          shaped ? parseId(key.substr(kEquipment.size() + 1, key.size() - kEquipment.size() - 2)) : std::nullopt;
      if (!id) throw HttpError(400, "'" + key + "' is not of the form available_equipment[ID]");
      if (parseId(value) != id) {
        throw HttpError(400, "'" + key + "' must carry the same id as its value, not '" + value + "'");
      }
      r.equipment.insert(*id);
    }
  }
  auto workout = workoutFromAttributes(catalogue_, r, nextWorkoutId_++);
  if (!workout) {
    std::string what;
    if (r.durationMinutes) what += " duration " + std::to_string(*r.durationMinutes) + " min,";
    if (r.areaOfBody) what += " area of body '" + *r.areaOfBody + "',";
    if (r.modality) what += " modality '" + *r.modality + "',";
    what += r.equipment.empty() ? " no equipment" : " the equipment given";
    return Reply{200, dump(errorEnvelope("Workout not found with attributes selected:" + what))};
  }
  return Reply{200, dump(envelope(writeWorkout(catalogue_, *workout, ctx_)))};
}

}  // namespace devbackend
