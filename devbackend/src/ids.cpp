/*
 * Parses decimal ids strictly, giving nothing or an HttpError 400 for unusable text.
 */
#include "ids.h"

#include <charconv>

#include "http_error.h"

namespace devbackend {

std::optional<int64_t> parseId(const std::string& text) {
  // Eighteen digits always fit in an int64_t, so longer text is refused before parsing.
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

}  // namespace devbackend
