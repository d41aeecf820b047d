/*
 * Holds one catalogue workout as a plain value that is read from JSON, compared, hashed, printed
 * and written back. copyWith is const, so a change yields a new value and the source stays as it
 * was.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/json_decoding.h"

namespace zolt {

// Declared ahead because copyWith takes it by reference before its definition further down.
struct WorkoutTemplateChanges;

// A pre-made workout of the catalogue. It names its equipment by Equipment identifiers only.
struct WorkoutTemplate {
  std::int64_t id = 0;
  std::string name;
  std::int64_t numExercises = 0;
  std::string linkToImage;
  std::string modality;
  std::int64_t duration = 0;  // minutes
  std::string areaOfBody;
  std::vector<std::int64_t> equipmentNeeded;
  std::vector<std::string> tags;
  std::string description;

  // Compares member by member, so two templates with the same tags in a different order are
  // unequal.
  bool operator==(const WorkoutTemplate&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  WorkoutTemplate copyWith(const WorkoutTemplateChanges& changes) const;

  static WorkoutTemplate fromJson(const JsonReader& json);
  OrderedJson toJson() const;
};

// An optional holding 0, an empty string or an empty list still counts as set, which keeps "change
// to empty" apart from "not mentioned".
struct WorkoutTemplateChanges {
  std::optional<std::int64_t> id;
  std::optional<std::string> name;
  std::optional<std::int64_t> numExercises;
  std::optional<std::string> linkToImage;
  std::optional<std::string> modality;
  std::optional<std::int64_t> duration;
  std::optional<std::string> areaOfBody;
  std::optional<std::vector<std::int64_t>> equipmentNeeded;
  std::optional<std::vector<std::string>> tags;
  std::optional<std::string> description;
};

}  // namespace zolt
