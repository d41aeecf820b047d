#pragma once

#include "features/workout/domain/audio_settings.h"
#include "runtime/cells.h"

namespace zolt {

// The walkthrough's own cue switches, apart from the workout session's: all on at first, kept
// while the module runs, never saved.
class PrescriptionAudioSettingsController : public Notifier<AudioSettings> {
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

inline const NotifierCell<PrescriptionAudioSettingsController> prescriptionAudioSettingsController{
    Lifetime::keepAlive};

}  // namespace zolt
