#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/workout/data/question_answer.h"
#include "runtime/json_decoding.h"

namespace zolt {

struct WorkoutQuestionChanges;

// One question of the Session Builder. Built by the Session Builder; written only, never read from JSON.
struct WorkoutQuestion {
  std::int64_t id = 0;  // 0 to 3, the question's place
  std::string question;
  std::vector<QuestionAnswer> answers;
  bool expanded = false;
  bool multipleChoice = false;
  std::string type;             // "Time", "Equipment", "Body Area" or "Focus"
  std::string icon;             // asset path
  std::string answersSelected;  // the selected answers' descriptions, one per line

  bool operator==(const WorkoutQuestion&) const = default;
  std::size_t hash() const;
  std::string toString() const;
  WorkoutQuestion copyWith(const WorkoutQuestionChanges& changes) const;

  OrderedJson toJson() const;
};

struct WorkoutQuestionChanges {
  std::optional<std::int64_t> id;
  std::optional<std::string> question;
  std::optional<std::vector<QuestionAnswer>> answers;
  std::optional<bool> expanded;
  std::optional<bool> multipleChoice;
  std::optional<std::string> type;
  std::optional<std::string> icon;
  std::optional<std::string> answersSelected;
};

}  // namespace zolt
