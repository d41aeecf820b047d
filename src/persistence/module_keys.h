#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/json_decoding.h"

namespace zolt {

struct ModuleKeysChanges;

// The configuration the host sends with "getResult".
struct ModuleKeys {
  std::string apiKey;
  std::string userId;
  std::optional<std::int64_t> assessmentId;
  bool isAppBarTransparent = false;
  std::string fontFamily = "Montserrat";
  std::string primaryColor = "#3E66B9";
  std::string startingPage = "directory";
  std::string apiBaseUrl;
  std::optional<Json> textTheme;
  std::optional<Json> colorTheme;
  std::optional<std::vector<Json>> workoutCategories;

  bool operator==(const ModuleKeys&) const = default;
  std::size_t hash() const;
  // The key is a secret: the text form shows only whether one is set.
  std::string toString() const;
  ModuleKeys copyWith(const ModuleKeysChanges& changes) const;
};

// Arguments of copyWith / updateModuleKeys: an absent member keeps the current value.
struct ModuleKeysChanges {
  std::optional<std::string> apiBaseUrl;
  std::optional<std::string> apiKey;
  std::optional<std::int64_t> assessmentId;
  std::optional<Json> colorTheme;
  std::optional<std::string> fontFamily;
  std::optional<bool> isAppBarTransparent;
  std::optional<std::string> primaryColor;
  std::optional<std::string> startingPage;
  std::optional<Json> textTheme;
  std::optional<std::string> userId;
  std::optional<std::vector<Json>> workoutCategories;
};

}  // namespace zolt
