#pragma once

#include "features/workout/domain/audio_settings_controller.h"
#include "runtime/cells.h"

namespace zolt {

// The walkthrough's own cue switches, apart from the workout session's: the same switches and
// operations, in a cell of their own.
class PrescriptionAudioSettingsController final : public AudioSettingsController {};

inline const NotifierCell<PrescriptionAudioSettingsController> prescriptionAudioSettingsController{
    Lifetime::keepAlive};

}  // namespace zolt
