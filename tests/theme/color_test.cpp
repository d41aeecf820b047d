/*
 * Pins how a 32-bit ARGB colour splits into channels, prints, compares and hashes, and how opacity
 * turns into alpha. The rounding helper has its own table of half-way cases. The last test holds
 * the style constants to fixed values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "constants/styles.h"
#include "theme/color.h"

namespace zolt {
namespace {

TEST(ColorTest, SplitsArgbIntoChannels) {
  constexpr Color color{0x803e66b9};
  EXPECT_EQ(color.alpha(), 0x80);
  EXPECT_EQ(color.red(), 0x3e);
  EXPECT_EQ(color.green(), 0x66);
  EXPECT_EQ(color.blue(), 0xb9);
  EXPECT_EQ(Color::fromArgb(0x80, 0x3e, 0x66, 0xb9), color);
}

TEST(ColorTest, TextFormShowsAllEightDigits) {
  EXPECT_EQ(Color{0xff3e66b9}.toString(), "Color(0xff3e66b9)");
  EXPECT_EQ(Color{0x00000fff}.toString(), "Color(0x00000fff)");
}

TEST(ColorTest, EqualColorsHashAlike) {
  EXPECT_EQ(Color{0xff3e66b9}.hash(), Color{0xff3e66b9}.hash());
  EXPECT_NE(Color{0xff3e66b9}, Color{0x803e66b9});
  // The repeated Color{1} must collapse into one element, which takes hash and equality together.
  const std::unordered_set<Color> colors{Color{1}, Color{1}, Color{2}};
  EXPECT_EQ(colors.size(), 2u);
}

TEST(ColorTest, WithOpacityRoundsTheAlphaAndClampsTheOpacity) {
  const struct {
    double opacity;
    std::uint32_t expected;
  } cases[] = {
      {1.0, 0xffe0e0e0},
      {0.5, 0x80e0e0e0},  // 127.5 rounds up
      {0.0, 0x00e0e0e0},
      {0.16, 0x29e0e0e0},
      {2.0, 0xffe0e0e0},
      {-1.0, 0x00e0e0e0},
      {std::numeric_limits<double>::quiet_NaN(), 0x00e0e0e0},
  };
  // The starting alpha 0x12 must not show in any result: the opacity replaces it and does not
  // scale it. For 0.16 the alpha is 255 × 0.16 = 40.8, rounded to 41 = 0x29.
  for (const auto& c : cases) EXPECT_EQ(Color{0x12e0e0e0}.withOpacity(c.opacity), Color{c.expected}) << c.opacity;
}

TEST(ColorTest, RoundsHalvesAwayFromZero) {
  const std::pair<double, long long> cases[] = {
      {2.5, 3},   {-2.5, -3}, {2.4999999999999996, 2}, {0.49999999999999994, 0}, {-0.5, -1}, {104.4, 104},
      {-9.2, -9}, {0.0, 0},
  };
  // 0.49999999999999994 catches rounding by adding 0.5 and flooring, since that sum is already 1.0
  // in a double.
  for (const auto& [x, expected] : cases) EXPECT_EQ(roundHalfAwayFromZero(x), expected) << x;
}

TEST(StylesTest, DividerIsLightGreyAtHalfOpacity) {
  EXPECT_EQ(dividerColor, Color{0x80e0e0e0});
  EXPECT_EQ(kSmallBorderRadiusCircular, 10);
  EXPECT_EQ(kMediumBorderRadiusCircular, 20);
  EXPECT_EQ(kBigBorderRadiusCircular, 50);
}

}  // namespace
}  // namespace zolt
