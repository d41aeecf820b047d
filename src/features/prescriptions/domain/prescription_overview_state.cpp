/*
 * Answers for the walkthrough's state whichever of the two variants it holds: the exercise is
 * reached by visiting the variant, and the hash and text are built through when().
 */
#include "features/prescriptions/domain/prescription_overview_state.h"

#include "runtime/record.h"

namespace zolt {

const PrescribedExercise& PrescriptionOverviewState::prescribedExercise() const {
  // The spelled-out return type keeps this a reference into value_; a deduced one would copy the
  // exercise and leave the caller a dangling reference.
  return std::visit([](const auto& v) -> const PrescribedExercise& { return v.prescribedExercise; }, value_);
}

const char* PrescriptionOverviewState::variantName() const {
  return isPreview() ? "prescribedExercisePreview" : "prescribedExerciseInfo";
}

std::size_t PrescriptionOverviewState::hash() const {
  // The leading 0 or 1 hashes the variant too, so a preview and an info of one exercise are fed
  // different fields.
  return when([](int seconds, const PrescribedExercise& e) { return hashFields(0, seconds, e); },
              [](const PrescribedExercise& e) { return hashFields(1, e); });
}

std::string PrescriptionOverviewState::toString() const {
  return when(
      [](int seconds, const PrescribedExercise& e) {
        return "PrescriptionOverviewState.prescribedExercisePreview(seconds: " + std::to_string(seconds) +
               ", prescribedExercise: " + e.toString() + ")";
      },
      [](const PrescribedExercise& e) {
        return "PrescriptionOverviewState.prescribedExerciseInfo(prescribedExercise: " + e.toString() + ")";
      });
}

}  // namespace zolt
