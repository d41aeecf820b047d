/*
 * Parses the host's colour text: fromHex adds an opaque alpha by length, drops the first "#", and
 * hands the rest to parseHex.
 */
#include "theme/hex_color.h"

#include <cstdint>
#include <string>

namespace zolt {
namespace {

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<std::uint64_t> parseHex(std::string_view digits) {
  // A lone "#" ends up here as empty text.
  if (digits.empty()) return std::nullopt;
  std::uint64_t number = 0;
  for (const char c : digits) {
    const auto digit = hexDigit(c);
    // Tested before the shift, which would otherwise push set bits out of the top. Leading zeros
    // do not count towards the limit.
    if (!digit || number > (UINT64_MAX >> 4)) return std::nullopt;
    number = (number << 4) | static_cast<std::uint64_t>(*digit);
  }
  return number;
}

}  // namespace

std::optional<Color> HexColor::fromHex(std::string_view text) {
  // Six digits, or "#" and six digits: the host left out the alpha, so the colour is opaque.
  std::string buffer = (text.size() == 6 || text.size() == 7) ? "ff" : "";
  const auto hash = text.find('#');
  if (hash == std::string_view::npos) {
    buffer += text;
  } else {
    buffer += text.substr(0, hash);
    buffer += text.substr(hash + 1);
  }
  const auto number = parseHex(buffer);
  if (!number) return std::nullopt;
  // Keeps the last eight digits: "12803E66B9" gives 0x803e66b9.
  return Color{static_cast<std::uint32_t>(*number & 0xffffffffu)};
}

}  // namespace zolt
