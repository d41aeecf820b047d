/*
 * Builds the colour theme from the host's JSON, and hashes and prints it. All three walk
 * kColorThemeSlots, so a field without a slot would be neither read, hashed nor printed, though
 * operator== would still compare it.
 */
#include "theme/color_theme.h"

#include "runtime/record.h"
#include "theme/hex_color.h"

namespace zolt {

std::size_t ColorTheme::hash() const {
  std::size_t seed = kColorThemeSlots.size();
  for (const auto& slot : kColorThemeSlots) hashCombine(seed, (this->*slot.swatch).hash());
  return seed;
}

std::string ColorTheme::toString() const {
  std::string text = "ColorTheme(";
  for (std::size_t i = 0; i < kColorThemeSlots.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::string(kColorThemeSlots[i].name) + ": " + (this->*kColorThemeSlots[i].swatch).toString();
  }
  return text + ")";
}

ColorTheme ColorTheme::fromHost(const std::optional<Json>& colors) {
  // Starts from the defaults, so a skipped slot keeps its built-in swatch.
  ColorTheme theme;
  if (!colors || !colors->is_object()) return theme;
  for (const auto& slot : kColorThemeSlots) {
    const auto member = colors->find(slot.hostKey);
    if (member == colors->end() || !member->is_string()) continue;
    if (const auto color = HexColor::fromHex(member->get_ref<const std::string&>())) {
      theme.*slot.swatch = toMaterialColor(*color);
    }
  }
  return theme;
}

}  // namespace zolt
