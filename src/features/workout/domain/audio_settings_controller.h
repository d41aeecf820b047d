#pragma once

#include "features/workout/domain/audio_settings.h"
#include "runtime/cells.h"

namespace zolt {

// The workout session's cue switches: all on at first, kept from one session to the next while
// the module runs, never saved.
class AudioSettingsController : public Notifier<AudioSettings> {
 public:
  AudioSettings build() override { return AudioSettings{}; }

  void setAudioName() { setState(flipped(&AudioSettings::audioName)); }
  void setTimingCues() { setState(flipped(&AudioSettings::timingCues)); }
  void setFormTips() { setState(flipped(&AudioSettings::formTips)); }

 private:
  AudioSettings flipped(bool AudioSettings::*field) const {
    AudioSettings next = state();
    next.*field = !(next.*field);
    return next;
  }
};

inline const NotifierCell<AudioSettingsController> audioSettingsController{Lifetime::keepAlive};

}  // namespace zolt
