#pragma once

namespace zolt {

// The dialogs a guided session's exercise screen opens over itself, as its page model keeps them:
// which one is open and what its buttons undo. Each button answers whether the page model toggles
// the exercise (pausePlay), decided by what is open at the moment of the tap. Every dialog closes
// when the screen under it changes, so no button acts on a screen it was not opened over.
//
//   if (dialogs.openAudioSettings(running)) pausePlay();   // the sound button
//   if (dialogs.closeAudioSettings()) pausePlay();          // its close button
class GuidedDialogs {
 public:
  enum class Dialog { none, audioSettings, leave };

  Dialog open() const { return open_; }

  // The sound button: a running exercise pauses, and the close button resumes it. Whether to
  // pause now (nothing when a dialog is already open).
  bool openAudioSettings(bool running);
  // The back button, which toggles the exercise as the dialog opens. Whether to toggle now.
  bool openLeave();
  // The audio dialog's close button: resumes what opening paused.
  bool closeAudioSettings();
  // "CONFIRM": pauses a running exercise, resumes a paused one.
  bool confirmAudioSettings();
  // "stay and finish" and the leave dialog's close button: undo the back button's toggle.
  bool stayAndFinish();
  // A tap outside: the dialog closes and nothing is undone.
  void dismiss();
  // The system back while a dialog is open: what its close button does. Whether to toggle.
  bool closeOpen();
  // The screen under the dialogs changed: whatever is open closes with nothing to undo.
  void screenChanged() { dismiss(); }

 private:
  bool close(Dialog dialog, bool toggle);

  Dialog open_ = Dialog::none;
  bool pausedOnOpen_ = false;
};

}  // namespace zolt
