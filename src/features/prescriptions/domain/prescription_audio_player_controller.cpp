/*
 * Plays the walkthrough's spoken and fixed cues through one cue player, each subject to the audio
 * switches. build() creates the player and starts it with the audio session; the other methods
 * pass their cue to it and do nothing while there is no player. Switches are looked up in the
 * settings cell as cues are played, so changing one needs no rebuild.
 */
#include "features/prescriptions/domain/prescription_audio_player_controller.h"

#include <vector>

#include "common_widgets/playback/engine_cue_player.h"
#include "features/prescriptions/domain/prescription_audio_settings_controller.h"
#include "services/platform_cells.h"

namespace zolt {

QCoro::Task<bool> PrescriptionAudioPlayerController::build() {
  // Kept because the play methods read the settings after build() has returned.
  container_ = &ref().container();
  auto session = ref().read(audioSession);
  const auto token = ref().buildToken();
  // No welcome and no completion sound in the walkthrough.
  cues_ = makeEngineCuePlayer(ref(), "prescription",
                              std::vector<CueSound>{
                                  {"name", ""},
                                  {"tips", ""},
                                  {"half-way", "asset:///audio/audio-half-way.mp3"},
                                  {"countdown", "asset:///audio/audio-countdown.mp3"},
                              });
  // The player is already stored when this wait begins, so a cue requested during the start
  // reaches it instead of being dropped.
  auto start = cues_->start(session);
  co_await start;
  // Ends a build that was abandoned while waiting, before it reports true.
  token.throwIfAbandoned();
  co_return true;
}

// Takes the settings as they are at the moment of the call.
AudioSettings PrescriptionAudioPlayerController::switches() const {
  return container_->read(prescriptionAudioSettingsController);
}

void PrescriptionAudioPlayerController::playExerciseName(std::string nameUrl, std::string tipsUrl) {
  if (!cues_) return;
  Container* container = container_;
  // The switches go in as functions, so the player can look at each one when it needs it: form
  // tips turned off while the name plays can still be noticed. They capture the container rather
  // than this controller.
  cues_->playName(
      std::move(nameUrl), std::move(tipsUrl),
      [container] { return container->read(prescriptionAudioSettingsController).audioName; },
      [container] { return container->read(prescriptionAudioSettingsController).formTips; });
}

void PrescriptionAudioPlayerController::playExcerciseFormTips(std::string tipsUrl) {
  if (!cues_) return;
  Container* container = container_;
  cues_->playTips(std::move(tipsUrl),
                  [container] { return container->read(prescriptionAudioSettingsController).formTips; });
}

void PrescriptionAudioPlayerController::playHalfWaySound() {
  // A short sound needs one answer, so the switch is read now and passed as a plain value.
  if (cues_) cues_->playSound("half-way", switches().timingCues);
}

void PrescriptionAudioPlayerController::playCountdownSound() {
  if (cues_) cues_->playSound("countdown", switches().timingCues);
}

void PrescriptionAudioPlayerController::playPauseFormTips() {
  if (cues_) cues_->toggleTips(switches().formTips);
}

void PrescriptionAudioPlayerController::stopAll() {
  if (cues_) cues_->stopAll();
}

void PrescriptionAudioPlayerController::silence() {
  if (cues_) cues_->silence();
}

}  // namespace zolt
