#pragma once

#include <string>

namespace zolt {

// One piece of a rich text. Views pick the style: plain, or the highlight style of their screen.
struct TextRun {
  std::string text;
  bool highlighted = false;

  bool operator==(const TextRun&) const = default;
};

}  // namespace zolt
