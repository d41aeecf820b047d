/*
 * Maps a slider position to one of the assessment's available values. The position is kept as
 * dragged, and rounded() turns it into the index shared by the picture, the answer and the pick.
 */
#include "features/assessments/presentation/assessment_type_discrete_slider_model.h"

#include <algorithm>
#include <cmath>

namespace zolt {

double AssessmentTypeDiscreteSliderModel::maximum() const {
  // The last index: 5 values give 4. The subtraction is done in double, so an empty list gives -1,
  // raised to 0, where an unsigned size would wrap around.
  return std::max<double>(0, static_cast<double>(assessment().availableAssessmentValues.size()) - 1);
}

int AssessmentTypeDiscreteSliderModel::rounded() const {
  const auto& values = assessment().availableAssessmentValues;
  if (values.empty()) return 0;
  // With 4 values, 1.4 gives 1, 1.5 gives 2 and 7 is clamped to 3.
  return std::clamp(static_cast<int>(std::lround(position_)), 0, static_cast<int>(values.size()) - 1);
}

QString AssessmentTypeDiscreteSliderModel::picture() const {
  // rounded() returns 0 for an empty list as well, which would index past its end.
  if (empty()) return {};
  return QString::fromStdString(
      assessment().availableAssessmentValues[static_cast<std::size_t>(rounded())].assessmentValueImage.value_or(""));
}

QString AssessmentTypeDiscreteSliderModel::answer() const {
  if (empty()) return {};
  const auto& value = assessment().availableAssessmentValues[static_cast<std::size_t>(rounded())];
  return QString::fromStdString(value.description.empty() ? value.value : value.description);
}

void AssessmentTypeDiscreteSliderModel::dragEnded(double value) {
  if (empty()) return;
  position_ = value;
  // The pick carries only the value text; its other fields stay as blank() made them.
  AvailableAssessmentValue picked = AvailableAssessmentValue::blank();
  picked.value = assessment().availableAssessmentValues[static_cast<std::size_t>(rounded())].value;
  emit changed();
  pick(std::move(picked));
}

void AssessmentTypeDiscreteSliderModel::onState(const AssessmentConfirmState* previous,
                                                const AssessmentConfirmState& next) {
  // No signal is needed here, as the base class emits changed() right after this hook.
  if (previous && resetsSliders(*previous, next)) position_ = 0;
}

}  // namespace zolt
