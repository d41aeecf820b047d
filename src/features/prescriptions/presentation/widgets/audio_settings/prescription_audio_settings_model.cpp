/*
 * Mirrors the shared audio settings into the panel and sends each tap to their controller; the new
 * values come back through the subscription, not from the tap itself.
 */
#include "prescription_audio_settings_model.h"

#include "features/prescriptions/domain/prescription_audio_settings_controller.h"
#include "runtime/cells.h"

namespace zolt {

void PrescriptionAudioSettingsModel::attached() {
  switches_ = container().listen<AudioSettings>(
      prescriptionAudioSettingsController,
      [this](const AudioSettings*, const AudioSettings& next) {
        // Stored before the signal, because the bindings read the getters again as soon as it is
        // emitted.
        settings_ = next;
        emit changed();
      },
      true);
}

void PrescriptionAudioSettingsModel::setAudioName() {
  if (isAttached()) container().notifier(prescriptionAudioSettingsController).setAudioName();
}

void PrescriptionAudioSettingsModel::setTimingCues() {
  if (isAttached()) container().notifier(prescriptionAudioSettingsController).setTimingCues();
}

void PrescriptionAudioSettingsModel::setFormTips() {
  if (isAttached()) container().notifier(prescriptionAudioSettingsController).setFormTips();
}

}  // namespace zolt
