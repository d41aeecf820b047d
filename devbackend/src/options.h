// Command-line flags of zolt-devbackend.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace devbackend {

struct Options {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::string apiKey = "devkey";
  std::filesystem::path mediaDir;     // defaults to the compiled-in repository path
  std::filesystem::path fixturesDir;  // defaults to the compiled-in repository path
  std::optional<std::filesystem::path> stateFile;
  std::optional<int64_t> exerciseSeconds;
  bool help = false;
};

// Throws std::invalid_argument with a message for the user (never echoing the key).
Options parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace devbackend
