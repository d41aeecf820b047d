// Splitting a path or a query at a separator, keeping empty pieces: "a//b" has an empty segment
// that the media check refuses. (httplib's own split drops empty pieces and trims blanks.)
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace devbackend {

// "" gives one empty piece; "a/" gives "a" and "".
inline std::vector<std::string> splitText(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace devbackend
