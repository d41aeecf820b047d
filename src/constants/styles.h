#pragma once

#include "theme/color.h"

namespace zolt {

// Corner radii shared by the screens: all four corners rounded alike.
inline constexpr double kSmallBorderRadiusCircular = 10;
inline constexpr double kMediumBorderRadiusCircular = 20;
inline constexpr double kBigBorderRadiusCircular = 50;

// #E0E0E0 at half opacity: 0x80e0e0e0.
inline constexpr Color dividerColor = Color{0xffe0e0e0}.withOpacity(0.5);

}  // namespace zolt
