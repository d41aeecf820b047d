#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "runtime/json_decoding.h"
#include "theme/text_style.h"

namespace zolt {

// The fifteen named text styles. A default-made TextTheme holds the defaults, all in "Montserrat".
struct TextTheme {
  static TextStyle defaultStyle(double size, int weight) { return TextStyle{"Montserrat", size, weight}; }

  TextStyle displayLarge = defaultStyle(45, 800);
  TextStyle displayMedium = defaultStyle(42, 700);
  TextStyle displaySmall = defaultStyle(36, 700);
  TextStyle headlineLarge = defaultStyle(28, 800);
  TextStyle headlineMedium = defaultStyle(24, 800);
  TextStyle headlineSmall = defaultStyle(18, 700);
  TextStyle titleLarge = defaultStyle(16, 700);
  TextStyle titleMedium = defaultStyle(16, 600);
  TextStyle titleSmall = defaultStyle(14, 800);
  TextStyle bodyLarge = defaultStyle(14, 400);
  TextStyle bodyMedium = defaultStyle(12, 400);
  TextStyle bodySmall = defaultStyle(10, 400);
  TextStyle labelLarge = defaultStyle(12, 600);
  TextStyle labelMedium = defaultStyle(12, 400);
  TextStyle labelSmall = defaultStyle(11, 600);

  bool operator==(const TextTheme&) const = default;
  std::size_t hash() const;
  std::string toString() const;

  // The styles of the host's "text_styles" object (absent counts as empty): each entry that is an
  // object gives its style through getTextStyle; a missing entry, null, or a value that is no
  // object keeps the default of its name, as does everything when "text_styles" is no object.
  static TextTheme fromHost(const std::optional<Json>& textStyles);
};

// Each style of TextTheme with its name and its key in the host's "text_styles" object.
struct TextThemeSlot {
  const char* name;
  const char* hostKey;
  TextStyle TextTheme::*style;
};

inline constexpr std::array<TextThemeSlot, 15> kTextThemeSlots{{
    {"displayLarge", "display_large", &TextTheme::displayLarge},
    {"displayMedium", "display_medium", &TextTheme::displayMedium},
    {"displaySmall", "display_small", &TextTheme::displaySmall},
    {"headlineLarge", "headline_large", &TextTheme::headlineLarge},
    {"headlineMedium", "headline_medium", &TextTheme::headlineMedium},
    {"headlineSmall", "headline_small", &TextTheme::headlineSmall},
    {"titleLarge", "title_large", &TextTheme::titleLarge},
    {"titleMedium", "title_medium", &TextTheme::titleMedium},
    {"titleSmall", "title_small", &TextTheme::titleSmall},
    {"bodyLarge", "body_large", &TextTheme::bodyLarge},
    {"bodyMedium", "body_medium", &TextTheme::bodyMedium},
    {"bodySmall", "body_small", &TextTheme::bodySmall},
    {"labelLarge", "label_large", &TextTheme::labelLarge},
    {"labelMedium", "label_medium", &TextTheme::labelMedium},
    {"labelSmall", "label_small", &TextTheme::labelSmall},
}};

}  // namespace zolt
