#pragma once

#include <memory>

#include "common_widgets/playback/audio_settings.h"
#include "common_widgets/playback/guided_session.h"
#include "runtime/cells.h"

namespace zolt {

// A guided engine's cue switches: all on at first, kept while the module runs (from one session
// to the next), never saved.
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

// One set of switches per engine: switching a cue off in the workout leaves it on in the
// walkthrough, and the other way round.
inline const NotifierFamily<AudioSettingsController, EngineKind> audioSettings{
    Lifetime::keepAlive, [](EngineKind) { return std::make_shared<AudioSettingsController>(); }};

inline const NotifierHandle<AudioSettingsController> audioSettingsController = audioSettings(EngineKind::workout);
using PrescriptionAudioSettingsController = AudioSettingsController;
inline const NotifierHandle<AudioSettingsController> prescriptionAudioSettingsController =
    audioSettings(EngineKind::prescription);

}  // namespace zolt
