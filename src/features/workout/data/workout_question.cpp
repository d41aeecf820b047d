/*
 * Writes a question and its answer options as JSON, and supplies its hash, text and changed
 * copies. The copy and the output take the fields as they stand: nothing here derives one from
 * another.
 */
#include "features/workout/data/workout_question.h"

#include "runtime/record.h"

namespace zolt {

std::size_t WorkoutQuestion::hash() const {
  return hashFields(id, question, answers, expanded, multipleChoice, type, icon, answersSelected);
}

std::string WorkoutQuestion::toString() const {
  return recordText("WorkoutQuestion", "id", id, "question", question, "answers", answers, "expanded", expanded,
                    "multipleChoice", multipleChoice, "type", type, "icon", icon, "answersSelected", answersSelected);
}

WorkoutQuestion WorkoutQuestion::copyWith(const WorkoutQuestionChanges& c) const {
  // Replacing answers does not refresh answersSelected, so a caller that changes the selection has
  // to pass both, or the summary text will no longer match the options.
  return WorkoutQuestion{c.id.value_or(id),
                         c.question.value_or(question),
                         c.answers.value_or(answers),
                         c.expanded.value_or(expanded),
                         c.multipleChoice.value_or(multipleChoice),
                         c.type.value_or(type),
                         c.icon.value_or(icon),
                         c.answersSelected.value_or(answersSelected)};
}

OrderedJson WorkoutQuestion::toJson() const {
  OrderedJson json = OrderedJson::object();
  json["id"] = id;
  json["question"] = question;
  // Starting from an empty array makes a question without answers give [] rather than null.
  OrderedJson answerList = OrderedJson::array();
  for (const QuestionAnswer& answer : answers) answerList.push_back(answer.toJson());
  json["answers"] = std::move(answerList);
  json["expanded"] = expanded;
  json["multiple_choice"] = multipleChoice;
  json["type"] = type;
  json["icon"] = icon;
  // Taken from the stored text, not rebuilt from the selected flags of the answers.
  json["answers_selected"] = answersSelected;
  return json;
}

}  // namespace zolt
