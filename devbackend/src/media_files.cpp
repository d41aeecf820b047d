/*
 * Maps a relative media path to a real file, or to the reason why there is none. The text is
 * checked first, then the canonical path is compared with the canonical root fixed at
 * construction.
 */
#include "media_files.h"

#include <algorithm>

#include "split_text.h"

namespace devbackend {

MediaFiles::MediaFiles(const std::filesystem::path& dir) {
  std::error_code ec;
  auto canonical = std::filesystem::canonical(dir, ec);
  // Otherwise root_ stays empty, and resolve answers Missing for well-formed paths.
  if (!ec && std::filesystem::is_directory(canonical, ec)) root_ = canonical;
}

MediaFiles::Lookup MediaFiles::resolve(const std::string& relative) const {
  if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos ||
      relative.find('\0') != std::string::npos) {
    return {Outcome::Invalid, {}};
  }
  for (const auto& part : splitText(relative, '/')) {
    // Empty parts also rule out "a//b" and a trailing slash.
    if (part.empty() || part == "." || part == "..") return {Outcome::Invalid, {}};
  }
  if (root_.empty()) return {Outcome::Missing, {}};
  std::error_code ec;
  // Follows symbolic links, and fails when the file does not exist.
  const auto file = std::filesystem::canonical(root_ / relative, ec);
  if (ec) return {Outcome::Missing, {}};
  // Component-wise prefix test: /media-other is not inside /media.
  const auto [rootEnd, fileIt] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
  // The file lies inside only if the comparison used up every component of the root.
  if (rootEnd != root_.end()) return {Outcome::Outside, {}};
  if (!std::filesystem::is_regular_file(file, ec)) return {Outcome::Missing, {}};
  return {Outcome::Found, file};
}

std::string MediaFiles::mimeType(const std::filesystem::path& file) {
  const auto ext = file.extension().string();
  if (ext == ".mp4") return "video/mp4";
  if (ext == ".mp3") return "audio/mpeg";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".png") return "image/png";
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

}  // namespace devbackend
