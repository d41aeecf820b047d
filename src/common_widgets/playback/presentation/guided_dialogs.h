#pragma once

#include <functional>

namespace zolt {

// The dialogs a guided session's exercise screen opens over itself, as its page model keeps them:
// which one is open and what its buttons undo. `toggle` is the engine's pause/resume of the
// exercise; each button calls it or not by what is open at the moment of the tap. Every dialog
// closes when the screen under it changes, so no button acts on a screen it was not opened over.
//
//   dialogs.openAudioSettings(running, [this] { pausePlay(); });   // the sound button
//   dialogs.closeAudioSettings([this] { pausePlay(); });           // its close button
class GuidedDialogs {
 public:
  enum class Dialog { none, audioSettings, leave };
  using Toggle = std::function<void()>;

  Dialog open() const { return open_; }

  // The sound button: a running exercise pauses, and the close button resumes it.
  void openAudioSettings(bool running, const Toggle& toggle);
  // The back button: the exercise toggles as the question opens.
  void openLeave(const Toggle& toggle);
  // The audio dialog's close button: resumes what opening paused.
  void closeAudioSettings(const Toggle& toggle);
  // "CONFIRM": pauses a running exercise, resumes a paused one.
  void confirmAudioSettings(const Toggle& toggle);
  // "stay and finish" and the leave dialog's close button: undo the back button's toggle.
  void stayAndFinish(const Toggle& toggle);
  // The system back: what the open dialog's close button does. False when none is open.
  bool closeOpen(const Toggle& toggle);
  // A tap outside, or the screen under the dialogs changed: whatever is open closes and nothing
  // is undone.
  void dismiss();

 private:
  void close(Dialog dialog, bool toggles, const Toggle& toggle);

  Dialog open_ = Dialog::none;
  bool pausedOnOpen_ = false;
};

}  // namespace zolt
