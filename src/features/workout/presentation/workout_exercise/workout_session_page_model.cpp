/*
 * Turns each state of the workout session engine into one face of the page, and sends the page's
 * taps back as engine operations. attached subscribes and reads the first state; show then stores
 * each state it is given, and the getters derive their values from that copy when changed is
 * emitted. Taps go through onEngine, which drops them when there is no usable engine, and a new
 * state comes back through show. The open dialog and the running flag are kept beside the state,
 * and dialogs pause or resume through playPause.
 */
#include "features/workout/presentation/workout_exercise/workout_session_page_model.h"

#include "features/workout/domain/workout_session_controller.h"
#include "runtime/cells.h"
#include "utils/helpers.h"

namespace zolt {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

WorkoutSessionPageModel::WorkoutSessionPageModel(QObject* parent) : PageModel(parent) {}

void WorkoutSessionPageModel::attached() {
  // The subscription is kept in a member because its callback captures this. It passes later
  // states to show; the read below supplies the first one.
  engine_ = container().listen<WorkoutSessionState>(
      workoutSessionController, [this](const auto*, const WorkoutSessionState& next) { show(next); });
  // If the read or show throws, the page ends on its error face with the exception's text instead
  // of letting the exception out.
  try {
    show(container().read(workoutSessionController));
  } catch (...) {
    face_ = Face::Error;
    // The qualifier is needed: inside the class the plain name finds the member errorText, which
    // takes no argument.
    errorText_ = qs(zolt::errorText(std::current_exception()));
    emit changed();
  }
}

void WorkoutSessionPageModel::show(const WorkoutSessionState& state) {
  // A dialog belongs to the screen it was opened over.
  if (state_ && !(*state_ == state)) dialogs_.dismiss();
  // Stored before the face is chosen, because duration below and the getters QML calls read
  // state_, not the argument.
  state_ = state;
  // Tells a move from one exercise state to the next, which keeps open instructions open, from
  // arriving on the exercise face.
  const Face previous = face_;
  // The handlers stand in the order phase, coming up, exercise, complete. A phase state becomes
  // NoExercises only if the engine is there and counts zero exercises.
  state.when<void>([this](auto&&...) { face_ = engine() && engine()->totalExercises() == 0 ? Face::NoExercises
                                                                                            : Face::Phase; },
                   [this](auto&&...) { face_ = Face::ComingUp; }, [this](auto&&...) { face_ = Face::Exercise; },
                   [this](auto&&...) { face_ = Face::Complete; });
  // The flag belongs to the exercise screen: a new one starts with the instructions hidden.
  if (face_ != Face::Exercise || previous != Face::Exercise) instructionsShown_ = false;
  // Off the exercise face the value passed is -1, which stays distinct from the 0 that duration
  // gives for an exercise without a positive one.
  running_.follow(container(), face_ == Face::Exercise ? duration() : -1, [this] { emit changed(); });
  emit changed();
}

WorkoutSessionPageModel::Dialog WorkoutSessionPageModel::dialog() const {
  // The shared dialogs have an enum of their own; this maps it to the one registered with QML.
  switch (dialogs_.open()) {
    case GuidedDialogs::Dialog::audioSettings:
      return Dialog::AudioSettings;
    case GuidedDialogs::Dialog::leave:
      return Dialog::Leave;
    case GuidedDialogs::Dialog::none:
      break;
  }
  return Dialog::None;
}

// Gives null while the page is not attached or when fetching the notifier throws, so callers test
// a pointer and need no catch.
WorkoutSessionController* WorkoutSessionPageModel::engine() const {
  if (!isAttached()) return nullptr;
  try {
    return &container().notifier(workoutSessionController);
  } catch (...) {
    return nullptr;
  }
}

// Runs one operation on the engine, or does nothing if there is none. The template can be defined
// here because its callers are all in this file.
template <typename F>
void WorkoutSessionPageModel::onEngine(F&& operation) {
  // An engine that failed to start has nothing to operate on.
  if (face_ == Face::Error || face_ == Face::Loading) return;
  if (WorkoutSessionController* session = engine()) {
    try {
      operation(*session);
    } catch (...) {
      // A tap never takes the page down; the engine's state stays what it shows.
    }
  }
}

// The pointer leads into state_, so use it before show stores another state. Phase and completion
// states give null, which leaves the name, video and instructions empty.
const WorkoutExercise* WorkoutSessionPageModel::exercise() const {
  if (!state_) return nullptr;
  if (const auto* coming = state_->as<WorkoutSessionState::ComingUp>()) return &coming->workoutExercise;
  if (const auto* shown = state_->as<WorkoutSessionState::ShowExercise>()) return &shown->workoutExercise;
  return nullptr;
}

// Has the same lifetime as the pointer from exercise. A phase state gives null, so modality,
// workoutName, timeText and bodyArea are empty then.
const Workout* WorkoutSessionPageModel::workout() const {
  if (!state_) return nullptr;
  if (const auto* coming = state_->as<WorkoutSessionState::ComingUp>()) return &coming->workout;
  if (const auto* shown = state_->as<WorkoutSessionState::ShowExercise>()) return &shown->workout;
  if (const auto* complete = state_->as<WorkoutSessionState::SessionComplete>()) return &complete->workout;
  return nullptr;
}

// Only phase and coming-up states supply a value; every other case, including no state yet, gives
// 5.
int WorkoutSessionPageModel::seconds() const {
  if (!state_) return 5;
  if (const auto* phase = state_->as<WorkoutSessionState::ShowPhase>()) return phase->seconds;
  if (const auto* coming = state_->as<WorkoutSessionState::ComingUp>()) return coming->seconds;
  return 5;
}

QString WorkoutSessionPageModel::headLabel() const {
  // A rest of 0 reads "get ready", a rest of 1 or more "take a rest".
  if (face_ == Face::ComingUp && exercise()) return exercise()->rest < 1 ? tr("get ready") : tr("take a rest");
  return tr("starting in");
}

QString WorkoutSessionPageModel::phaseText() const {
  const auto* phase = state_ ? state_->as<WorkoutSessionState::ShowPhase>() : nullptr;
  if (!phase) return {};
  return tr("Phase %1 / %2").arg(phase->currentBlock).arg(phase->totalBlocks);
}

QString WorkoutSessionPageModel::blockTitle() const {
  const auto* phase = state_ ? state_->as<WorkoutSessionState::ShowPhase>() : nullptr;
  // A phase state may come without a block, and the title is then empty.
  if (!phase || !phase->block) return {};
  return qs(toTitleCase(phase->block->blockName));
}

QString WorkoutSessionPageModel::blockName() const {
  const auto* shown = state_ ? state_->as<WorkoutSessionState::ShowExercise>() : nullptr;
  return shown ? qs(shown->currentBlocName) : QString();
}

QString WorkoutSessionPageModel::exerciseName() const { return exercise() ? qs(exercise()->exerciseData.name) : QString(); }

QString WorkoutSessionPageModel::videoUrl() const {
  return exercise() ? qs(exercise()->exerciseData.exerciseVideoUrl) : QString();
}

int WorkoutSessionPageModel::duration() const {
  const auto* e = exercise();
  // No exercise, zero and negative durations all come out as 0.
  return e && e->duration > 0 ? static_cast<int>(e->duration) : 0;
}

QString WorkoutSessionPageModel::moveText() const {
  const auto* shown = state_ ? state_->as<WorkoutSessionState::ShowExercise>() : nullptr;
  if (!shown) return {};
  // movesToGo decides the last move, not the two numbers. With moves left, the third of eight
  // reads "Move 3 of 8".
  if (shown->movesToGo == 0) return tr("Last move");
  return tr("Move %1 of %2").arg(shown->currentNumberExercise).arg(shown->totalExercises);
}

QString WorkoutSessionPageModel::modality() const {
  return workout() ? qs(workout()->workoutTemplateBody.workoutModality) : QString();
}

QStringList WorkoutSessionPageModel::instructions() const {
  QStringList out;
  if (const auto* e = exercise()) {
    for (const auto& cue : e->exerciseData.getExerciseCues()) out << qs(cue);
  }
  return out;
}

bool WorkoutSessionPageModel::previousDoubleTapEnabled() const {
  const auto* shown = state_ ? state_->as<WorkoutSessionState::ShowExercise>() : nullptr;
  return shown && shown->currentNumberExercise != 1;
}

QString WorkoutSessionPageModel::workoutName() const {
  return workout() ? qs(workout()->workoutTemplateBody.workoutName) : QString();
}

QString WorkoutSessionPageModel::timeText() const {
  if (!workout()) return {};
  return qs(toTotalMinutesFormat(workout()->workoutTemplateBody.workoutDuration)) + tr(" min");
}

QString WorkoutSessionPageModel::exercisesText() const {
  const auto* complete = state_ ? state_->as<WorkoutSessionState::SessionComplete>() : nullptr;
  return complete ? QString::number(complete->totalExercises) : QString();
}

QString WorkoutSessionPageModel::bodyArea() const {
  return workout() ? qs(workout()->workoutTemplateBody.workoutAreaOfBody) : QString();
}

void WorkoutSessionPageModel::phaseNext() {
  onEngine([](WorkoutSessionController& e) { e.showComingUp(); });
}

void WorkoutSessionPageModel::phaseBack() {
  const auto* phase = state_ ? state_->as<WorkoutSessionState::ShowPhase>() : nullptr;
  // On the first phase, or with nothing to play, back leaves the page. From phase 2 on, the engine
  // steps back to the previous exercise instead.
  if (!phase || phase->currentBlock == 1 || face_ == Face::NoExercises) {
    pop();
    return;
  }
  onEngine([](WorkoutSessionController& e) { e.setPreviousExercise(); });
}

void WorkoutSessionPageModel::comingUpNext() {
  onEngine([](WorkoutSessionController& e) { e.showExercise(); });
}

void WorkoutSessionPageModel::comingUpBack() {
  const auto* coming = state_ ? state_->as<WorkoutSessionState::ComingUp>() : nullptr;
  if (!coming) return;
  // Copied out before the engine runs, since the operation can replace state_ through show and
  // leave coming dangling. Number 1 goes back to its phase screen, later numbers to the previous
  // exercise.
  const bool first = coming->currentNumberExercise == 1;
  onEngine([first](WorkoutSessionController& e) {
    if (first) {
      e.showPhase();
    } else {
      e.setPreviousExercise();
    }
  });
}

void WorkoutSessionPageModel::playPause() {
  onEngine([](WorkoutSessionController& e) { e.pausePlayExercise(); });
}

void WorkoutSessionPageModel::previous() {
  // A single tap restarts the current exercise; moving to the one before it takes the double tap.
  onEngine([](WorkoutSessionController& e) { e.restartExercise(); });
}

void WorkoutSessionPageModel::previousDoubleTap() {
  // Checked again here, so a double tap on exercise 1 does nothing whatever the view lets through.
  if (!previousDoubleTapEnabled()) return;
  onEngine([](WorkoutSessionController& e) { e.setPreviousExercise(); });
}

void WorkoutSessionPageModel::next() {
  const auto* shown = state_ ? state_->as<WorkoutSessionState::ShowExercise>() : nullptr;
  if (!shown) return;
  // Taken before the call for the same reason as in comingUpBack. At 0 moves to go there is no
  // next exercise, so the session goes to its success state.
  const bool last = shown->movesToGo == 0;
  onEngine([last](WorkoutSessionController& e) {
    if (last) {
      e.showSuccess();
    } else {
      e.setNextExercise();
    }
  });
}

void WorkoutSessionPageModel::info() {
  if (face_ != Face::Exercise) return;
  // Flipped and announced before the engine is called, so the instructions open or close even if
  // that call throws.
  instructionsShown_ = !instructionsShown_;
  emit changed();
  onEngine([](WorkoutSessionController& e) { e.playPauseTimer(); });
}

void WorkoutSessionPageModel::openAudioSettings() {
  if (face_ == Face::Exercise) dialogs_.openAudioSettings(running(), toggle());
  emit changed();
}

void WorkoutSessionPageModel::closeAudioSettings() {
  dialogs_.closeAudioSettings(toggle());
  emit changed();
}

void WorkoutSessionPageModel::confirmAudioSettings() {
  dialogs_.confirmAudioSettings(toggle());
  emit changed();
}

void WorkoutSessionPageModel::back() {
  if (face_ == Face::Exercise) dialogs_.openLeave(toggle());
  emit changed();
}

void WorkoutSessionPageModel::stayAndFinish() {
  dialogs_.stayAndFinish(toggle());
  emit changed();
}

void WorkoutSessionPageModel::dismissDialog() {
  dialogs_.dismiss();
  emit changed();
}

bool WorkoutSessionPageModel::systemBack() {
  switch (face_) {
    case Face::Phase:
      phaseBack();
      return true;
    case Face::ComingUp:
      comingUpBack();
      return true;
    case Face::Exercise:
      // An open dialog takes the press first; back runs only when closeOpen returns false. The
      // emit below covers the case where closeOpen did the work.
      if (!dialogs_.closeOpen(toggle())) back();
      emit changed();
      return true;
    default:
      return false;
  }
}

GuidedDialogs::Toggle WorkoutSessionPageModel::toggle() {
  // Going through playPause gives a dialog's pause the same checks in onEngine as the button's.
  // The callback captures this, so it must not outlive the page model.
  return [this] { playPause(); };
}

void WorkoutSessionPageModel::leaveAnyway() { leaveModule(); }

void WorkoutSessionPageModel::close() { leaveModule(); }

}  // namespace zolt
