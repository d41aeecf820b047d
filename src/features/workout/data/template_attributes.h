#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/json_decoding.h"

namespace zolt {

struct TemplateAttributesChanges;

// The values that the Session Builder offers. The JSON keys are capitalised: "Modality",
// "Duration", "Area_of_body".
struct TemplateAttributes {
  std::vector<std::string> modality;
  std::vector<std::int64_t> duration;  // minutes
  std::vector<std::string> areaOfBody;

  bool operator==(const TemplateAttributes&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  TemplateAttributes copyWith(const TemplateAttributesChanges& changes) const;

  static TemplateAttributes fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

struct TemplateAttributesChanges {
  std::optional<std::vector<std::string>> modality;
  std::optional<std::vector<std::int64_t>> duration;
  std::optional<std::vector<std::string>> areaOfBody;
};

}  // namespace zolt
