#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/prescriptions/domain/prescription_overview_state.h"
#include "common_widgets/playback/exercise_video.h"
#include "common_widgets/playback/playback_clock.h"
#include "common_widgets/playback/playback_observer.h"
#include "runtime/cells.h"
#include "runtime/exception.h"
#include "runtime/subscription.h"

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
class PrescriptionOverviewController : public Notifier<PrescriptionOverviewState> {
 public:
  static constexpr int kPreviewSeconds = 5;

  PrescriptionOverviewState build() override;

  void showPrescribedExercisePreview();
  void showPrescribedExerciseInfo();
  void setNextPrescribedExercise();
  void setPreviousPrescribedExercise();
  void restartPrescribedExercise();
  void pausePlayPrescribedExercise();
  void playPauseTimer();

  // No page shows the walkthrough and its clock was stopped: the next page builds it again.
  bool isIdle() const { return idle_; }
  const std::vector<PrescribedExercise>& exerciseSequence() const { return exerciseSequence_; }
  std::size_t currentIndex() const { return currentIndex_; }

 private:
  void _startPrescribedExercisePreviewDelay();
  void _startPrescribedExerciseTimer();
  void publish(PrescriptionOverviewState state);
  void report(const PrescriptionOverviewState& state) const;
  void leave();
  // The app left the foreground or came back (nothing happens between two states away).
  void leaveForeground();
  void returnToForeground();
  int currentDuration() const;
  void playName();
  template <typename Op>
  void withCues(Op op);
  template <typename Op>
  void withCountdown(int seconds, Op op);

  std::vector<PrescribedExercise> exerciseSequence_;
  std::size_t currentIndex_ = 0;
  PrescribedExercise currentPrescribedExercise_;
  // The one running phase: the preview delay or the exercise clock.
  std::unique_ptr<PlaybackClock> clock_;
  std::unique_ptr<ExerciseVideo> video_;
  std::shared_ptr<PlaybackObserver> observer_;
  // Keeps the cue player alive while a page shows the walkthrough.
  Subscription cuePlayer_;
  // Keeps the screen on while a page shows the walkthrough.
  Subscription awake_;
  // A preview held while the app was away: it goes on when the app is back.
  bool heldWhileAway_ = false;
  bool idle_ = false;
  // Whether the pick was found: without it there is no current exercise and nothing to do.
  bool available_ = false;
};

inline const NotifierCell<PrescriptionOverviewController> prescriptionOverviewController{Lifetime::keepAlive};

}  // namespace zolt
