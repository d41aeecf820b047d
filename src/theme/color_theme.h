#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "runtime/json_decoding.h"
#include "theme/color_swatch.h"
#include "theme/to_material_color.h"

namespace zolt {

// The built-in colours: every colour the host does not give (or gives in a form we cannot read).
struct DefaultColors {
  static constexpr ColorSwatch zoltBeige = toMaterialColor(Color{0xfff1ebe3});
  static constexpr ColorSwatch zoltNavy = toMaterialColor(Color{0xff172957});
  static constexpr ColorSwatch zoltBlack = toMaterialColor(Color{0xff4f4f4f});
  static constexpr ColorSwatch prescriptions = toMaterialColor(Color{0xff38bfa7});
  static constexpr ColorSwatch assessments = toMaterialColor(Color{0xff3e66b9});
  static constexpr ColorSwatch sessionBuilder = toMaterialColor(Color{0xfff58e65});
  static constexpr ColorSwatch iconsColor = toMaterialColor(Color{0xff172957});
};

// The module's named colours. A default-made ColorTheme holds the defaults.
struct ColorTheme {
  ColorSwatch zoltBeige = DefaultColors::zoltBeige;
  ColorSwatch zoltNavy = DefaultColors::zoltNavy;
  ColorSwatch zoltBlack = DefaultColors::zoltBlack;  // also the colour of every text style
  ColorSwatch prescriptions = DefaultColors::prescriptions;
  ColorSwatch assessments = DefaultColors::assessments;
  ColorSwatch sessionBuilder = DefaultColors::sessionBuilder;
  ColorSwatch iconsColor = DefaultColors::iconsColor;  // tints the round icon buttons

  bool operator==(const ColorTheme&) const = default;
  std::size_t hash() const;
  std::string toString() const;

  // The colours of the host's "colors" object (absent counts as empty). Each member holds a
  // hexadecimal text; a missing or null member keeps the default. So does a member the host
  // got wrong (another JSON type, or a text that is no colour), and a "colors" that is no object
  // at all: a branding mistake shows the built-in colour rather than breaking the module.
  static ColorTheme fromHost(const std::optional<Json>& colors);
};

// Each field of ColorTheme with its name and its key in the host's "colors" object.
struct ColorThemeSlot {
  const char* name;
  const char* hostKey;
  ColorSwatch ColorTheme::*swatch;
};

inline constexpr std::array<ColorThemeSlot, 7> kColorThemeSlots{{
    {"zoltBeige", "zolt_beige", &ColorTheme::zoltBeige},
    {"zoltNavy", "zolt_navy", &ColorTheme::zoltNavy},
    {"zoltBlack", "zolt_black", &ColorTheme::zoltBlack},
    {"prescriptions", "prescriptions", &ColorTheme::prescriptions},
    {"assessments", "assessments", &ColorTheme::assessments},
    {"sessionBuilder", "session_builder", &ColorTheme::sessionBuilder},
    {"iconsColor", "icons_color", &ColorTheme::iconsColor},
}};

}  // namespace zolt
