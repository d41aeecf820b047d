// The files served under /media/: a relative path is resolved inside the media folder only (no
// "..", no absolute path, no symbolic link that leads out of it; checked on the canonical path).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace devbackend {

class MediaFiles {
 public:
  enum class Outcome { Found, Invalid, Outside, Missing };
  struct Lookup {
    Outcome outcome = Outcome::Missing;
    std::filesystem::path file;
  };

  explicit MediaFiles(const std::filesystem::path& dir);

  Lookup resolve(const std::string& relative) const;
  bool available() const { return !root_.empty(); }
  static std::string mimeType(const std::filesystem::path& file);

 private:
  std::filesystem::path root_;  // canonical; empty when the folder does not exist
};

}  // namespace devbackend
