/*
 * Hashes a swatch and writes it as text, primary colour first, then the shades in key order.
 */
#include "theme/color_swatch.h"

#include "runtime/record.h"

namespace zolt {

std::size_t ColorSwatch::hash() const {
  std::size_t seed = primary.hash();
  for (const Color& shade : shades) hashCombine(seed, shade.hash());
  return seed;
}

std::string ColorSwatch::toString() const {
  std::string text = "{";
  for (std::size_t i = 0; i < shades.size(); ++i) {
    if (i > 0) text += ", ";
    // The two arrays run in parallel: index 0 prints under key 50.
    text += std::to_string(kShadeKeys[i]) + ": " + shades[i].toString();
  }
  text += "}";
  return recordText("ColorSwatch", "primary", primary, "shades", text);
}

}  // namespace zolt
