/*
 * Connects the walkthrough's engine to its page: states arrive through a subscription and show()
 * turns each into a face and its texts, while taps go the other way through onEngine(). A tap that
 * drives the engine does not set the face itself; that follows when the engine publishes a state.
 * Dialogs pause and resume through a toggle that takes the same path. If the walkthrough cannot be
 * built, the page falls back to the unavailable face and taps no longer reach the engine.
 */
#include "features/prescriptions/presentation/prescription_overview/prescription_overview_page_model.h"

#include <algorithm>

#include "common_widgets/playback/guided_media.h"
#include "features/prescriptions/domain/prescription_overview_controller.h"
#include "runtime/cells.h"

namespace zolt {

PrescriptionOverviewPageModel::PrescriptionOverviewPageModel(QObject* parent) : PageModel(parent) {}

// Dropping the subscriptions is what tells the walkthrough its page went away.
PrescriptionOverviewPageModel::~PrescriptionOverviewPageModel() = default;

void PrescriptionOverviewPageModel::attached() {
  auto& container = this->container();
  const auto& cell = prescriptionOverviewController;
  // A walkthrough left earlier keeps its state with its clock stopped: this page starts it again
  // from the present pick.
  if (container.exists(cell) && container.notifier(cell).isIdle()) container.invalidate(cell);
  engine_ = container.listen<PrescriptionOverviewState>(
      cell, [this](const auto*, const PrescriptionOverviewState& next) { show(next); }, true);
  try {
    container.read(cell);
    // The media plan is drawn from the session, so the walkthrough has to be readable first; a
    // throw from either step ends in the handler below.
    media_.prepare(container, guidedMediaPlan(container.notifier(cell).session()), [] {});
  } catch (...) {
    // The pick is not in the list: nothing to walk through.
    face_ = Face::Unavailable;
    // With no state the getters fall back to empty texts, a duration of 0 and the default preview
    // seconds.
    state_.reset();
    running_.follow(container, -1, {});
    emit changed();
  }
}

void PrescriptionOverviewPageModel::show(const PrescriptionOverviewState& state) {
  // Stored first, since duration() below reads it.
  state_ = state;
  face_ = state.isPreview() ? Face::Preview : Face::Info;
  // A new sub-screen starts with its own flag off and without the dialog of the one before.
  instructionsShown_ = false;
  dialogs_.dismiss();
  // Only a running exercise has a countdown to follow; a preview passes -1, as the unavailable
  // page does.
  running_.follow(container(), face_ == Face::Info ? duration() : -1, [this] { emit changed(); });
  emit changed();
}

QString PrescriptionOverviewPageModel::exerciseName() const {
  return state_ ? QString::fromStdString(state_->prescribedExercise().name) : QString();
}

QString PrescriptionOverviewPageModel::videoUrl() const {
  return state_ ? QString::fromStdString(state_->prescribedExercise().exerciseVideo) : QString();
}

int PrescriptionOverviewPageModel::duration() const {
  // A negative duration counts as none: -3 gives 0, 30 stays 30.
  return state_ ? static_cast<int>(std::max<std::int64_t>(0, state_->prescribedExercise().recommendedDuration)) : 0;
}

int PrescriptionOverviewPageModel::previewSeconds() const {
  return state_ ? state_->when([](int seconds, const auto&) { return seconds; },
                               [](const auto&) { return PrescriptionOverviewController::kPreviewSeconds; })
                : PrescriptionOverviewController::kPreviewSeconds;
}

QStringList PrescriptionOverviewPageModel::instructions() const {
  QStringList texts;
  if (state_)
    for (const auto& cue : state_->prescribedExercise().exerciseCues) texts.append(QString::fromStdString(cue.label));
  return texts;
}

// The one way from a tap to the engine: the operation gets the controller, and is dropped while
// the page is not attached or its pick is unavailable.
template <typename Op>
void PrescriptionOverviewPageModel::onEngine(Op op) {
  if (!isAttached() || face_ == Face::Unavailable) return;
  op(container().notifier(prescriptionOverviewController));
}

void PrescriptionOverviewPageModel::showPrescribedExerciseInfo() {
  onEngine([](auto& engine) { engine.showPrescribedExerciseInfo(); });
}

void PrescriptionOverviewPageModel::setPreviousPrescribedExercise() {
  onEngine([](auto& engine) { engine.setPreviousPrescribedExercise(); });
}

void PrescriptionOverviewPageModel::restartPrescribedExercise() {
  onEngine([](auto& engine) { engine.restartPrescribedExercise(); });
}

void PrescriptionOverviewPageModel::setNextPrescribedExercise() {
  onEngine([](auto& engine) { engine.setNextPrescribedExercise(); });
}

void PrescriptionOverviewPageModel::pausePlayPrescribedExercise() {
  onEngine([](auto& engine) { engine.pausePlayPrescribedExercise(); });
}

void PrescriptionOverviewPageModel::toggleInstructions() {
  if (face_ != Face::Info) return;
  // Showing and hiding send the same timer toggle, so the flag and the clock are meant to turn
  // over in pairs.
  instructionsShown_ = !instructionsShown_;
  emit changed();
  onEngine([](auto& engine) { engine.playPauseTimer(); });
}

void PrescriptionOverviewPageModel::openAudioSettings() {
  // The dialogs get the running flag and the toggle, so whether to pause is decided there; on the
  // other faces nothing opens.
  if (face_ == Face::Info) dialogs_.openAudioSettings(running(), toggle());
  emit changed();
}

void PrescriptionOverviewPageModel::closeAudioSettings() {
  dialogs_.closeAudioSettings(toggle());
  emit changed();
}

void PrescriptionOverviewPageModel::confirmAudioSettings() {
  dialogs_.confirmAudioSettings(toggle());
  emit changed();
}

void PrescriptionOverviewPageModel::dismissAudioSettings() {
  // No toggle is handed over here, unlike the close and confirm buttons.
  dialogs_.dismiss();
  emit changed();
}

bool PrescriptionOverviewPageModel::systemBack() {
  // An open dialog takes the back first. On a running exercise with the settings open, one back
  // closes them and returns true; the next returns false.
  if (dialogs_.closeOpen(toggle())) {
    emit changed();
    return true;
  }
  if (face_ != Face::Preview) return false;
  setPreviousPrescribedExercise();
  return true;
}

GuidedDialogs::Toggle PrescriptionOverviewPageModel::toggle() {
  // Goes through the page's own method, so the checks in onEngine() hold for dialogs too. It
  // captures this and must not outlive the page.
  return [this] { pausePlayPrescribedExercise(); };
}

}  // namespace zolt
