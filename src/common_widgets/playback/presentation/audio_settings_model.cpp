/*
 * Keeps a page's copy of one engine's audio switches. The setters pass the tap to that engine's
 * controller and leave settings_ alone; the listener set up in attached() copies the new value in
 * and emits changed().
 */
#include "common_widgets/playback/presentation/audio_settings_model.h"

#include "common_widgets/playback/audio_settings_controller.h"
#include "runtime/cells.h"

namespace zolt {

namespace {
NotifierHandle<AudioSettingsController> cellOf(AudioSettingsModel::Engine engine) {
  return audioSettings(engine == AudioSettingsModel::Engine::Workout ? EngineKind::workout
                                                                      : EngineKind::prescription);
}
}  // namespace

void AudioSettingsModel::setEngine(Engine engine) {
  if (engine == engine_) return;
  engine_ = engine;
  // Once attached, the listener has to move to the new engine's cell. Before that the choice is
  // just stored, and attached() reads it later.
  if (isAttached()) attached();
  emit changed();
}

void AudioSettingsModel::attached() {
  switches_ = container().listen<AudioSettings>(
      cellOf(engine_),
      [this](const AudioSettings*, const AudioSettings& next) {
        settings_ = next;
        emit changed();
      },
      true);
}

template <typename Op>
void AudioSettingsModel::onSwitches(Op op) {
  // A tap before attachment is dropped, not kept for later.
  if (isAttached()) op(container().notifier(cellOf(engine_)));
}

void AudioSettingsModel::setAudioName() {
  onSwitches([](AudioSettingsController& s) { s.setAudioName(); });
}

void AudioSettingsModel::setTimingCues() {
  onSwitches([](AudioSettingsController& s) { s.setTimingCues(); });
}

void AudioSettingsModel::setFormTips() {
  onSwitches([](AudioSettingsController& s) { s.setFormTips(); });
}

}  // namespace zolt
