// Ids as they arrive in paths, query values and JSON keys: plain decimal digits, no sign.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace devbackend {

std::optional<int64_t> parseId(const std::string& text);
// The id, or HttpError(400) naming what it was meant to be.
int64_t requireId(const std::string& text, const std::string& what);

}  // namespace devbackend
