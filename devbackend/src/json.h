// The JSON type of the dev backend: ordered, so that every object is written with its keys in the
// order the module's wire formats give.
#pragma once

#include <nlohmann/json.hpp>

namespace devbackend {

using Json = nlohmann::ordered_json;

}  // namespace devbackend
