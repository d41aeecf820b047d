/*
 * Lets the user pick an available value by its row. A tap only sends the pick; the row is marked
 * when the controller's state comes back through onState().
 */
#include "features/assessments/presentation/assessment_value_choice_model.h"

namespace zolt {

void AssessmentValueChoiceModel::attached() {
  // The rows go in before listening starts: setPicked() needs them to find the current pick, and
  // setValues() clears the selection.
  options_.setValues(assessment().availableAssessmentValues);
  AssessmentInputModel::attached();
}

void AssessmentValueChoiceModel::choose(int row) {
  if (row < 0 || row >= options_.rowCount()) return;
  pick(options_.values()[static_cast<std::size_t>(row)]);
}

void AssessmentValueChoiceModel::toggle(int row, bool wasOpen) {
  if (row < 0 || row >= options_.rowCount()) return;
  if (wasOpen) {
    pick(std::nullopt);
  } else {
    pick(options_.values()[static_cast<std::size_t>(row)]);
  }
}

void AssessmentValueChoiceModel::onState(const AssessmentConfirmState*, const AssessmentConfirmState& next) {
  options_.setPicked(next.currentAvailableAssessmentValue);
}

}  // namespace zolt
