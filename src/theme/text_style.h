#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "runtime/record.h"

namespace zolt {

// How one kind of text is drawn. Styles carry no colour: every text is drawn in the theme's
// zoltBlack.
struct TextStyle {
  std::optional<std::string> fontFamily;  // absent: the family of the surroundings
  std::optional<double> fontSize;         // logical pixels; absent: the surroundings' size
  int fontWeight = 400;                   // 100, 200, ... 900

  bool operator==(const TextStyle&) const = default;
  std::size_t hash() const { return hashFields(fontFamily, fontSize, fontWeight); }
  std::string toString() const {
    return recordText("TextStyle", "fontFamily", fontFamily, "fontSize", fontSize, "fontWeight", fontWeight);
  }
};

}  // namespace zolt
