/*
 * Turns one JSON entry into a text style, checking each member's type before reading it, so a
 * wrong type falls back instead of throwing.
 */
#include "theme/get_text_style.h"

#include <cstdint>

namespace zolt {
namespace {

const Json* memberOf(const Json& entry, const char* key) {
  if (!entry.is_object()) return nullptr;
  const auto member = entry.find(key);
  // A JSON null comes back as a non-null pointer; the callers' type checks reject it.
  return member == entry.end() ? nullptr : &*member;
}

int weightOf(const Json* weight) {
  constexpr int kNormal = 400;
  if (!weight || !weight->is_number_integer()) return kNormal;
  // An unsigned number beyond the 64-bit range wraps to a negative one: not a weight either.
  const std::int64_t value = weight->get<std::int64_t>();
  // 750 fails the remainder test and 1000 the range, so both give 400.
  const bool known = value >= 100 && value <= 900 && value % 100 == 0;
  return known ? static_cast<int>(value) : kNormal;
}

}  // namespace

TextStyle getTextStyle(const Json& entry) {
  TextStyle style;
  if (const Json* font = memberOf(entry, "font"); font && font->is_string()) {
    style.fontFamily = font->get<std::string>();
  }
  if (const Json* size = memberOf(entry, "size"); size && size->is_number_integer()) {
    style.fontSize = size->get<double>();
  }
  style.fontWeight = weightOf(memberOf(entry, "weight"));
  return style;
}

}  // namespace zolt
