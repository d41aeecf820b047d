#pragma once

#include <optional>
#include <string_view>

#include "theme/color.h"

namespace zolt {

// Colours the host sends as hexadecimal text.
struct HexColor {
  // "#3E66B9" and "3E66B9" give 0xff3e66b9 (six hex digits, with or without "#", are opaque);
  // "#803E66B9" keeps its alpha 0x80. Only the first "#" is dropped, wherever it is, and of a
  // longer number only the lowest 32 bits count. Text that is empty or not made of hex digits
  // only (no sign, no blanks, no "0x"), or whose number does not fit in 64 bits, gives nothing:
  // the caller falls back to its default instead of failing on a host's typo.
  static std::optional<Color> fromHex(std::string_view text);
};

}  // namespace zolt
