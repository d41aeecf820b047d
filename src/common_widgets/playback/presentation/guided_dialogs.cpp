#include "common_widgets/playback/presentation/guided_dialogs.h"

namespace zolt {

bool GuidedDialogs::openAudioSettings(bool running) {
  if (open_ != Dialog::none) return false;
  open_ = Dialog::audioSettings;
  pausedOnOpen_ = running;
  return running;
}

bool GuidedDialogs::openLeave() {
  if (open_ != Dialog::none) return false;
  open_ = Dialog::leave;
  return true;
}

bool GuidedDialogs::close(Dialog dialog, bool toggle) {
  if (open_ != dialog) return false;
  dismiss();
  return toggle;
}

bool GuidedDialogs::closeAudioSettings() { return close(Dialog::audioSettings, pausedOnOpen_); }

bool GuidedDialogs::confirmAudioSettings() { return close(Dialog::audioSettings, true); }

bool GuidedDialogs::stayAndFinish() { return close(Dialog::leave, true); }

bool GuidedDialogs::closeOpen() {
  return open_ == Dialog::leave ? stayAndFinish() : closeAudioSettings();
}

void GuidedDialogs::dismiss() {
  open_ = Dialog::none;
  pausedOnOpen_ = false;
}

}  // namespace zolt
