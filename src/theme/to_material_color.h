#pragma once

#include <cstddef>

#include "theme/color.h"
#include "theme/color_swatch.h"

namespace zolt {

namespace material_color_detail {

// How far each shade moves from the colour: 0.05, then 0.1 × i for i = 1..9. Computed exactly
// this way in doubles, so that the channels round the same on every build.
constexpr double strength(std::size_t shadeIndex) {
  return shadeIndex == 0 ? 0.05 : 0.1 * static_cast<double>(shadeIndex);
}

// The shade's key is its strength × 1000, rounded.
constexpr bool keysMatchStrengths() {
  for (std::size_t i = 0; i < ColorSwatch::kShadeKeys.size(); ++i) {
    if (roundHalfAwayFromZero(strength(i) * 1000) != ColorSwatch::kShadeKeys[i]) return false;
  }
  return true;
}
static_assert(keysMatchStrengths());

// Moves one channel by d: towards 255 when d >= 0, towards 0 when d < 0.
constexpr int mixChannel(int channel, double d) {
  const int room = d < 0 ? channel : 255 - channel;
  return channel + static_cast<int>(roundHalfAwayFromZero(room * d));
}

}  // namespace material_color_detail

// A swatch around one colour. Its primary is the colour itself (alpha included); the shades are
// opaque, shade 500 is the colour made opaque, lower keys lighter and higher keys darker.
constexpr ColorSwatch toMaterialColor(Color color) {
  ColorSwatch swatch{color};
  for (std::size_t i = 0; i < swatch.shades.size(); ++i) {
    const double d = 0.5 - material_color_detail::strength(i);
    swatch.shades[i] = Color::fromArgb(0xff, material_color_detail::mixChannel(color.red(), d),
                                       material_color_detail::mixChannel(color.green(), d),
                                       material_color_detail::mixChannel(color.blue(), d));
  }
  return swatch;
}

}  // namespace zolt
