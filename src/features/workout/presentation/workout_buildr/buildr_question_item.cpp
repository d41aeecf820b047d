/*
 * Holds the question of one tile and derives what the view binds to from it. Labels and selection
 * flags walk the same answers in the same order, so position 2 in both lists is the same answer.
 */
#include "features/workout/presentation/workout_buildr/buildr_question_item.h"

namespace zolt {

void BuildrQuestionItem::show(const WorkoutQuestion& question, bool canOpen) {
  // An identical question with the same canOpen emits nothing, which spares the view from reading
  // every property again.
  if (question == question_ && canOpen == canOpen_) return;
  question_ = question;
  canOpen_ = canOpen;
  emit changed();
}

QStringList BuildrQuestionItem::answerLabels() const {
  QStringList labels;
  for (const auto& answer : question_.answers) labels << QString::fromStdString(answer.description);
  return labels;
}

QList<bool> BuildrQuestionItem::answerSelected() const {
  QList<bool> selected;
  for (const auto& answer : question_.answers) selected << answer.selected;
  return selected;
}

// Width comes first, and the type must match exactly, case included: "Focus" gives 93 by 166,
// while "focus" falls through to 75 by 75.
QSize BuildrQuestionItem::buttonSizeFor(const std::string& type) {
  if (type == "Equipment") return {140, 40};
  if (type == "Body Area") return {350, 53};
  if (type == "Focus") return {93, 166};
  return {75, 75};
}

}  // namespace zolt
