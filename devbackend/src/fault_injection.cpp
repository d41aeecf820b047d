/*
 * Applies one injected fault to a request: it waits, then either builds a substitute reply or runs
 * the normal route and alters its result. A substitute skips the route entirely, so the request
 * has no effect on stored data.
 */
#include "fault_injection.h"

#include <chrono>
#include <string>
#include <thread>

#include "http_error.h"
#include "json.h"
#include "wire_writer.h"

namespace devbackend {
namespace {

// A raw body wins over a JSON body, and that over an envelope. The last case reads success
// unchecked, so one of the three must be set.
Reply replacement(const Fault& fault) {
  Reply r;
  r.status = fault.status.value_or(200);
  if (fault.rawBody) {
    r.body = *fault.rawBody;
    r.contentType = fault.contentType;
  } else if (fault.bodyJson) {
    r.body = dump(*fault.bodyJson);
  } else {
    Json j = Json::object();
    j["success"] = *fault.success;
    j["result"] = nullptr;
    if (fault.errorMessage) j["error_message"] = *fault.errorMessage;
    r.body = dump(j);
  }
  return r;
}

void applyEdits(const Fault& f, Json& body) {
  // Removals run in order on the changed body: removing /0 and then /1 from [a, b, c] leaves [b].
  for (const auto& p : f.remove) {
    const auto ptr = Json::json_pointer(p);
    if (ptr.empty() || !body.contains(ptr)) continue;
    Json& parent = body[ptr.parent_pointer()];
    if (parent.is_object()) {
      parent.erase(ptr.back());
    } else if (parent.is_array()) {
      parent.erase(static_cast<size_t>(std::stoul(ptr.back())));
    }
  }
  for (const auto& [p, value] : f.set.items()) {
    const auto ptr = Json::json_pointer(p);
    try {
      body[ptr] = value;
    } catch (const Json::exception&) {
      // A pointer through a value that is not a container: leave the body as it is.
    }
  }
}

}  // namespace

Reply injectFault(const Fault& fault, const std::function<Reply()>& answerNormally) {
  if (fault.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
  Reply reply;
  if (fault.replacesBody()) {
    reply = replacement(fault);
  } else {
    try {
      // An HttpError becomes a reply here, so that edits and a status override apply to it too.
      reply = answerNormally();
    } catch (const HttpError& e) {
      reply = Reply::error(e.status(), e.what());
    }
    const bool edits = !fault.set.empty() || !fault.remove.empty();
    if (edits) {
      Json j = Json::parse(reply.body, nullptr, false);
      if (!j.is_discarded()) {
        applyEdits(fault, j);
        reply.body = dump(j);
      }
    }
    if (fault.status) {
      reply.status = *fault.status;
      reply.isMedia = false;
      // A status of 503 alone gets an error envelope; together with edits, the edited body is
      // kept.
      if (*fault.status >= 400 && !edits) {
        reply.body = dump(errorEnvelope("injected fault: HTTP " + std::to_string(*fault.status)));
        reply.contentType = "application/json";
      }
    }
  }
  reply.dropAfterBytes = fault.dropAfterBytes;
  return reply;
}

}  // namespace devbackend
