#pragma once

#include <vector>

#include "common_widgets/playback/guided_engine.h"
#include "features/prescriptions/domain/prescription_overview_state.h"
#include "runtime/cells.h"
#include "runtime/exception.h"

namespace zolt {

// Raised by the walkthrough when the pick is not in the prescription list (nothing picked yet,
// the list not loaded, or the list changed since the pick).
class PrescriptionUnavailable : public Exception {
 public:
  PrescriptionUnavailable() : Exception("The picked exercise is no longer available") {}
};

// The walkthrough of the prescribed exercises: the picked one runs at once, then a five-second
// preview of the next, and so on, back to the first after the last. It keeps its state when its
// page goes away (clock stopped, cue player discarded) and is built again from the pick. While a
// page shows it the screen stays on, and the app leaving the foreground pauses the exercise as
// the pause button does (a preview holds until the app is back); nothing sounds while away.
class PrescriptionOverviewController : public GuidedEngine<PrescriptionOverviewState> {
 public:
  static constexpr int kPreviewSeconds = kGuidedDelaySeconds;

  PrescriptionOverviewController() : GuidedEngine(prescriptionRules()) {}

  PrescriptionOverviewState build() override;

  void showPrescribedExercisePreview() { dispatch(guided::ShowPreview{}); }
  void showPrescribedExerciseInfo() { dispatch(guided::ShowExercise{}); }
  void setNextPrescribedExercise() { dispatch(guided::Next{}); }
  void setPreviousPrescribedExercise() { dispatch(guided::Previous{}); }
  void restartPrescribedExercise() { dispatch(guided::Restart{}); }
  void pausePlayPrescribedExercise() { dispatch(guided::PausePlay{}); }
  void playPauseTimer() { dispatch(guided::PlayPauseTimer{}); }

  // No page shows the walkthrough and its clock was stopped: the next page builds it again.
  bool isIdle() const { return !session().active; }

 protected:
  PrescriptionOverviewState project(const GuidedSession& session) const override;
  PlaybackEvent trace(const PrescriptionOverviewState& state) const override;

 private:
  std::vector<PrescribedExercise> exerciseSequence_;
};

inline const NotifierCell<PrescriptionOverviewController> prescriptionOverviewController{Lifetime::keepAlive};

}  // namespace zolt
