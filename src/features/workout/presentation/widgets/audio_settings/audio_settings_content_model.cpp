/*
 * Mirrors the audio settings for the dialog and passes each switch on to their controller. A
 * switch does not touch settings_ here; the new value comes back through the subscription, which
 * stores it and then signals the view, so the dialog shows what the controller holds.
 */
#include "audio_settings_content_model.h"

#include "features/workout/domain/audio_settings_controller.h"
#include "features/workout/domain/workout_session_controller.h"
#include "runtime/cells.h"

namespace zolt {

AudioSettingsContentModel::AudioSettingsContentModel(QObject* parent) : PageModel(parent) {}

void AudioSettingsContentModel::attached() {
  settingsCell_ = container().listen<AudioSettings>(
      audioSettingsController,
      [this](const auto*, const AudioSettings& next) {
        settings_ = next;
        emit changed();
      },
      true);
}

// Like the two switches below, does nothing until the model is attached, as it needs the container
// to reach the controller.
void AudioSettingsContentModel::setAudioName() {
  if (isAttached()) container().notifier(audioSettingsController).setAudioName();
}

void AudioSettingsContentModel::setTimingCues() {
  if (isAttached()) container().notifier(audioSettingsController).setTimingCues();
}

void AudioSettingsContentModel::setFormTips() {
  if (isAttached()) container().notifier(audioSettingsController).setFormTips();
}

void AudioSettingsContentModel::confirm() {
  // The attachment is tested first because the second test already uses the container. Without a
  // session, confirming sends nothing.
  if (!isAttached() || !container().exists(workoutSessionController)) return;
  try {
    container().notifier(workoutSessionController).pausePlayExercise();
  } catch (...) {
    // No session to resume: the dialog just closes.
  }
}

}  // namespace zolt
