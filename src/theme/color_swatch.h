#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "theme/color.h"

namespace zolt {

// A colour with ten shades keyed 50, 100, 200, ... 900, lightest first. The swatch's own value
// is its primary colour.
struct ColorSwatch {
  static constexpr std::array<int, 10> kShadeKeys{50, 100, 200, 300, 400, 500, 600, 700, 800, 900};

  Color primary;
  std::array<Color, 10> shades{};  // in the order of kShadeKeys

  // The shade of that key; nothing for a key that is not one of the ten.
  constexpr std::optional<Color> shade(int key) const {
    for (std::size_t i = 0; i < kShadeKeys.size(); ++i) {
      if (kShadeKeys[i] == key) return shades[i];
    }
    return std::nullopt;
  }

  bool operator==(const ColorSwatch&) const = default;
  std::size_t hash() const;
  // "ColorSwatch(primary: Color(0xff172957), shades: {50: Color(0xff7f89a3), ..., 900: ...})"
  std::string toString() const;
};

}  // namespace zolt
