#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/record.h"

namespace zolt {

// Rounds to the nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3), usable in
// constant expressions. Exact for |x| < 2^52: the fraction x - trunc(x) is computed without error.
constexpr long long roundHalfAwayFromZero(double x) {
  long long whole = static_cast<long long>(x);
  const double fraction = x - static_cast<double>(whole);
  if (fraction >= 0.5) ++whole;
  if (fraction <= -0.5) --whole;
  return whole;
}

// A 32-bit ARGB colour value, alpha in the top byte: 0xff3e66b9 is the opaque #3E66B9.
struct Color {
  std::uint32_t value = 0;

  static constexpr Color fromArgb(int alpha, int red, int green, int blue) {
    return Color{(static_cast<std::uint32_t>(alpha & 0xff) << 24) | (static_cast<std::uint32_t>(red & 0xff) << 16) |
                 (static_cast<std::uint32_t>(green & 0xff) << 8) | static_cast<std::uint32_t>(blue & 0xff)};
  }

  constexpr int alpha() const { return static_cast<int>((value >> 24) & 0xff); }
  constexpr int red() const { return static_cast<int>((value >> 16) & 0xff); }
  constexpr int green() const { return static_cast<int>((value >> 8) & 0xff); }
  constexpr int blue() const { return static_cast<int>(value & 0xff); }

  // The same colour with alpha round(opacity × 255); opacity is clamped to 0..1 (NaN counts as 0).
  constexpr Color withOpacity(double opacity) const {
    const double clamped = opacity > 1 ? 1.0 : (opacity > 0 ? opacity : 0.0);
    return fromArgb(static_cast<int>(roundHalfAwayFromZero(clamped * 255.0)), red(), green(), blue());
  }

  bool operator==(const Color&) const = default;
  std::size_t hash() const { return std::hash<std::uint32_t>{}(value); }
  // "Color(0xff3e66b9)": eight lower-case hex digits, alpha first.
  std::string toString() const;
};

}  // namespace zolt
