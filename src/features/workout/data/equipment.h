/*
 * Declares a plain value type with its JSON conversions and a companion struct of optional changes
 * for copying.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/json_decoding.h"

namespace zolt {

struct EquipmentChanges;

// A piece of equipment that the backend knows.
struct Equipment {
  std::int64_t id = 0;
  std::string label;

  bool operator==(const Equipment&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  Equipment copyWith(const EquipmentChanges& changes) const;

  static Equipment fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

// A field left empty here keeps its old value in copyWith().
struct EquipmentChanges {
  std::optional<std::int64_t> id;
  std::optional<std::string> label;
};

}  // namespace zolt
