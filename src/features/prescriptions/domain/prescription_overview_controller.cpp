/*
 * Runs the guided walkthrough from the exercise the user picked. build() flattens the loaded
 * segments into one sequence, finds the pick in it and starts a session with one item per
 * exercise. project() then turns the session's position back into an exercise to show, and trace()
 * reports the shown state with the exercise's name.
 */
#include "features/prescriptions/domain/prescription_overview_controller.h"

#include <algorithm>

#include "features/prescriptions/domain/prescription_categories_controller.h"
#include "features/prescriptions/domain/prescription_sequence.h"
#include "features/prescriptions/domain/selected_prescribed_exercise_index.h"

namespace zolt {

PrescriptionOverviewState PrescriptionOverviewController::build() {
  const PrescribedExercisePick pick = ref().watch(selectedPrescribedExerciseIndex);
  // Read, not watched: a new pick rebuilds the walkthrough, but a reloaded list does not restart
  // it.
  const auto list = ref().read(prescriptionCategoriesController);
  // A new pick replaces whatever the walkthrough was doing.
  dispatch(guided::Stop{});
  // Stored before the session starts because project() looks exercises up in it. A list with no
  // value counts as empty.
  exerciseSequence_ = flattenPrescriptions(list.value().value_or(std::vector<BodySegmentExercise>{}));
  const auto index = indexOfPick(exerciseSequence_, pick);
  if (!index) throw PrescriptionUnavailable();

  std::vector<GuidedItem> items;
  for (const auto& exercise : exerciseSequence_) {
    // A negative duration becomes 0: -5 gives 0, while 30 stays 30.
    items.push_back(GuidedItem{static_cast<int>(std::max<std::int64_t>(0, exercise.recommendedDuration)),
                               exercise.exerciseVideo, exercise.exerciseAudioName, exercise.exerciseAudioCue, {}});
  }
  return startSession(std::move(items), {}, static_cast<int>(*index));
}

PrescriptionOverviewState PrescriptionOverviewController::project(const GuidedSession& session) const {
  // The session's index fits this sequence because build() makes the items one for one in the same
  // order; skipping an exercise there would show the wrong one here.
  const PrescribedExercise& exercise = exerciseSequence_[static_cast<std::size_t>(session.index)];
  if (session.screen == GuidedScreen::preview)
    return PrescriptionOverviewState::prescribedExercisePreview(kPreviewSeconds, exercise);
  return PrescriptionOverviewState::prescribedExerciseInfo(exercise);
}

PlaybackEvent PrescriptionOverviewController::trace(const PrescriptionOverviewState& state) const {
  PlaybackEvent event = PlaybackEvent::state("prescription", state.variantName());
  event.exercise = state.prescribedExercise().name;
  return event;
}

}  // namespace zolt
