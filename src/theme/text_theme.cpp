/*
 * Hashes, prints and decodes the text theme by walking one slot table, so a style added to the
 * struct but not to the table would be missed by all three.
 */
#include "theme/text_theme.h"

#include "theme/get_text_style.h"

namespace zolt {

std::size_t TextTheme::hash() const {
  std::size_t seed = kTextThemeSlots.size();
  for (const auto& slot : kTextThemeSlots) hashCombine(seed, (this->*slot.style).hash());
  return seed;
}

std::string TextTheme::toString() const {
  std::string text = "TextTheme(";
  for (std::size_t i = 0; i < kTextThemeSlots.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::string(kTextThemeSlots[i].name) + ": " + (this->*kTextThemeSlots[i].style).toString();
  }
  return text + ")";
}

TextTheme TextTheme::fromHost(const std::optional<Json>& textStyles) {
  TextTheme theme;
  if (!textStyles || !textStyles->is_object()) return theme;
  for (const auto& slot : kTextThemeSlots) {
    const auto entry = textStyles->find(slot.hostKey);
    // getTextStyle sees only the entry, not the slot, so a field the entry omits cannot fall back
    // to the slot's default.
    if (entry != textStyles->end() && entry->is_object()) theme.*slot.style = getTextStyle(*entry);
  }
  return theme;
}

}  // namespace zolt
