/*
 * Allows one dialog at a time and pairs the toggle made on opening with the one made on closing.
 * Closing goes through close(), which ignores a button whose dialog is not the open one.
 */
#include "common_widgets/playback/presentation/guided_dialogs.h"

namespace zolt {

void GuidedDialogs::openAudioSettings(bool running, const Toggle& toggle) {
  if (open_ != Dialog::none) return;
  open_ = Dialog::audioSettings;
  // Opened while running, one toggle pauses and closing toggles back; opened while paused, neither
  // toggles.
  pausedOnOpen_ = running;
  if (running) toggle();
}

void GuidedDialogs::openLeave(const Toggle& toggle) {
  if (open_ != Dialog::none) return;
  open_ = Dialog::leave;
  toggle();
}

void GuidedDialogs::close(Dialog dialog, bool toggles, const Toggle& toggle) {
  if (open_ != dialog) return;
  // Clears the state before toggle runs; `toggles` is a copy, so resetting pausedOnOpen_ does not
  // lose it.
  dismiss();
  if (toggles) toggle();
}

void GuidedDialogs::closeAudioSettings(const Toggle& toggle) {
  close(Dialog::audioSettings, pausedOnOpen_, toggle);
}

void GuidedDialogs::confirmAudioSettings(const Toggle& toggle) { close(Dialog::audioSettings, true, toggle); }

void GuidedDialogs::stayAndFinish(const Toggle& toggle) { close(Dialog::leave, true, toggle); }

bool GuidedDialogs::closeOpen(const Toggle& toggle) {
  if (open_ == Dialog::leave) {
    stayAndFinish(toggle);
  } else if (open_ == Dialog::audioSettings) {
    closeAudioSettings(toggle);
  } else {
    return false;
  }
  return true;
}

void GuidedDialogs::dismiss() {
  open_ = Dialog::none;
  pausedOnOpen_ = false;
}

}  // namespace zolt
