// How a fault taken from the FaultTable changes the answer to a request: a delay first, then
// either a replaced answer (raw_body, body_json, success) or the normal answer with its JSON
// edited, its status changed, or its body cut off after some bytes.
#pragma once

#include <functional>

#include "fault_table.h"
#include "reply.h"

namespace devbackend {

// answerNormally is asked only when the fault keeps the normal answer; an HttpError it throws
// becomes the error envelope that the fault then changes.
Reply injectFault(const Fault& fault, const std::function<Reply()>& answerNormally);

}  // namespace devbackend
