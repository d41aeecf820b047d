/*
 * Derives a hash, a text, a changed copy and JSON from the same five fields of an answer option.
 * These field lists are kept by hand, so a new field has to be added to each of them, while the
 * defaulted equality picks it up by itself.
 */
#include "features/workout/data/question_answer.h"

#include "runtime/record.h"

namespace zolt {

std::size_t QuestionAnswer::hash() const { return hashFields(id, questionId, description, value, selected); }

std::string QuestionAnswer::toString() const {
  return recordText("QuestionAnswer", "id", id, "questionId", questionId, "description", description, "value", value,
                    "selected", selected);
}

QuestionAnswer QuestionAnswer::copyWith(const QuestionAnswerChanges& c) const {
  // Filled by position: id and questionId share a type, so swapping them would still compile.
  return QuestionAnswer{c.id.value_or(id), c.questionId.value_or(questionId), c.description.value_or(description),
                        c.value.value_or(value), c.selected.value_or(selected)};
}

OrderedJson QuestionAnswer::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["question_id"] = questionId;
  json["description"] = description;
  json["value"] = value;
  json["selected"] = selected;
  return json;
}

}  // namespace zolt
