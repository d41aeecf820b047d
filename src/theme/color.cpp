/*
 * Formats a colour as text.
 */
#include "theme/color.h"

#include <cstdio>

namespace zolt {

std::string Color::toString() const {
  // Eight hex digits plus the terminating zero.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
  return std::string("Color(0x") + digits + ")";
}

}  // namespace zolt
