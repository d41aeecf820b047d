/*
 * Pins the arithmetic that turns one colour into a swatch of ten shades. Keys below 500 mix each
 * channel towards white, keys above 500 towards black, and 500 is the colour itself. Expected
 * values are written out as hex, so a change of factor or rounding shows up as a wrong digit. The
 * later tests cover lookup by key, equality, hashing and the text form of the swatch.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>

#include "theme/to_material_color.h"

namespace zolt {
namespace {

TEST(ToMaterialColorTest, NavyShadesMatchTheWorkedExample) {
  const ColorSwatch navy = toMaterialColor(Color{0xff172957});
  EXPECT_EQ(navy.primary, Color{0xff172957});
  EXPECT_EQ(navy.shade(50), Color{0xff7f89a3});
  EXPECT_EQ(navy.shade(500), Color{0xff172957});
  // Shade 900 takes 40 percent off each channel: 0x17 = 23 becomes 23 - round(9.2) = 14 = 0x0e.
  EXPECT_EQ(navy.shade(900), Color{0xff0e1934});
}

TEST(ToMaterialColorTest, ShadesMixTowardsWhiteThenBlack) {
  const struct {
    std::uint32_t color;
    int key;
    std::uint32_t expected;
  } cases[] = {
      {0xff000000, 50, 0xff737373},   // 255 × 0.45 = 114.75
      {0xff000000, 900, 0xff000000},  // black cannot darken
      {0xffffffff, 50, 0xffffffff},   // white cannot lighten
      {0xffffffff, 900, 0xff999999},  // 255 - 102
      {0xfff5f5f5, 50, 0xfffafafa},   // 10 × 0.45 = 4.5: the half rounds up, not to even
      {0xff808080, 100, 0xffb3b3b3},  // 128 + round(127 × 0.4 = 50.8)
      {0xff808080, 600, 0xff737373},  // 128 - round(128 × 0.1 = 12.8)
      {0xff3e66b9, 300, 0xff6585c7},
  };
  // In the last row, shade 300 moves 20 percent towards white: red 0x3e = 62 becomes 62 +
  // round(193 × 0.2 = 38.6) = 101 = 0x65.
  for (const auto& c : cases) {
    EXPECT_EQ(toMaterialColor(Color{c.color}).shade(c.key), Color{c.expected})
        << Color{c.color}.toString() << " shade " << c.key;
  }
}

TEST(ToMaterialColorTest, ShadesAreOpaqueAndThePrimaryKeepsItsAlpha) {
  const ColorSwatch swatch = toMaterialColor(Color{0x803e66b9});
  EXPECT_EQ(swatch.primary, Color{0x803e66b9});
  // Shade 500 therefore differs from the primary whenever the given colour is not opaque.
  EXPECT_EQ(swatch.shade(500), Color{0xff3e66b9});
  for (const Color& shade : swatch.shades) EXPECT_EQ(shade.alpha(), 0xff) << shade.toString();
}

TEST(ToMaterialColorTest, ShadesGetLighterToDarkerOverTheTenKeys) {
  const ColorSwatch swatch = toMaterialColor(Color{0xff38bfa7});
  for (std::size_t i = 1; i < swatch.shades.size(); ++i) {
    // Equal neighbours are allowed, since a channel near 0 or 255 can round to the same value
    // twice.
    EXPECT_LE(swatch.shades[i].red(), swatch.shades[i - 1].red()) << i;
    EXPECT_LE(swatch.shades[i].green(), swatch.shades[i - 1].green()) << i;
    EXPECT_LE(swatch.shades[i].blue(), swatch.shades[i - 1].blue()) << i;
  }
}

TEST(ColorSwatchTest, OnlyTheTenKeysHaveShades) {
  const ColorSwatch swatch = toMaterialColor(Color{0xff172957});
  for (std::size_t i = 0; i < ColorSwatch::kShadeKeys.size(); ++i) {
    EXPECT_EQ(swatch.shade(ColorSwatch::kShadeKeys[i]), swatch.shades[i]);
  }
  // No nearest shade is chosen: 49 and 450 give nothing, just as the negative key does.
  for (const int key : {0, 1, 49, 150, 450, 950, 1000, -50}) EXPECT_EQ(swatch.shade(key), std::nullopt) << key;
}

TEST(ColorSwatchTest, ComparesHashesAndPrintsEveryShade) {
  const ColorSwatch navy = toMaterialColor(Color{0xff172957});
  ColorSwatch changed = navy;
  // Changes the last shade and leaves the primary alone, so equality has to look at the shades
  // too.
  changed.shades[9] = Color{0xff000000};
  EXPECT_EQ(navy, toMaterialColor(Color{0xff172957}));
  EXPECT_NE(navy, changed);
  EXPECT_EQ(navy.hash(), toMaterialColor(Color{0xff172957}).hash());
  EXPECT_EQ(std::unordered_set<ColorSwatch>({navy, changed, navy}).size(), 2u);

  const std::string text = navy.toString();
  EXPECT_EQ(text.rfind("ColorSwatch(primary: Color(0xff172957), shades: {50: Color(0xff7f89a3), 100: ", 0), 0u) << text;
  EXPECT_NE(text.find(", 900: Color(0xff0e1934)})"), std::string::npos) << text;
}

}  // namespace
}  // namespace zolt
