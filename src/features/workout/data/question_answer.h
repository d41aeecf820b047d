#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/json_decoding.h"

namespace zolt {

struct QuestionAnswerChanges;

// One answer option of a WorkoutQuestion. Built by the Session Builder; written only,
// never read from JSON.
struct QuestionAnswer {
  std::int64_t id = 0;  // the option's index in its question, or the Equipment identifier
  std::int64_t questionId = 0;
  std::string description;  // what the option shows
  std::string value;        // what is sent to the backend
  bool selected = false;

  bool operator==(const QuestionAnswer&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  QuestionAnswer copyWith(const QuestionAnswerChanges& changes) const;

  OrderedJson toJson() const;
};

struct QuestionAnswerChanges {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> questionId;
  std::optional<std::string> description;
  std::optional<std::string> value;
  std::optional<bool> selected;
};

}  // namespace zolt
