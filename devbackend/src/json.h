// The JSON type of the dev backend: ordered, so that every object is written with its keys in the
// order the module's wire formats give.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace devbackend {

using Json = nlohmann::ordered_json;

// Compact text of a body; text that is not UTF-8 is replaced rather than thrown on.
inline std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace devbackend
