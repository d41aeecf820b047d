/*
 * Plays the sounds of a workout session through one cue player. build creates the player with its
 * named cues, starts it on the audio session and yields true once the start is done. The other
 * methods forward to that player together with the user's switches from audioSettingsController,
 * and do nothing while there is no player.
 */
#include "features/workout/domain/audio_player_controller.h"

#include <vector>

#include "common_widgets/playback/engine_cue_player.h"
#include "features/workout/domain/audio_settings_controller.h"
#include "services/platform_cells.h"

namespace zolt {

QCoro::Task<bool> AudioPlayerController::build() {
  container_ = &ref().container();
  auto session = ref().read(audioSession);
  const auto token = ref().buildToken();
  // Assigned before the first co_await, so cues can already be handed to the player while its
  // start is running.
  cues_ = makeEngineCuePlayer(ref(), "workout",
                              std::vector<CueSound>{
                                  {"welcome", "asset:///audio/audio-welcome.mp3"},
                                  {"name", ""},
                                  {"tips", ""},
                                  {"half-way", "asset:///audio/audio-half-way.mp3"},
                                  {"countdown", "asset:///audio/audio-countdown.mp3"},
                                  {"complete", "asset:///audio/audio-complete.mp3"},
                              });
  auto start = cues_->start(session);
  co_await start;
  // Ends a build that was abandoned during the start, so it does not report true.
  token.throwIfAbandoned();
  co_return true;
}

// Uses container_ without a check. Callers test cues_ first, which is enough because build sets
// container_ before cues_.
bool AudioPlayerController::timingCues() const { return container_->read(audioSettingsController).timingCues; }

void AudioPlayerController::playInitialSound() {
  if (cues_) cues_->playSound("welcome", timingCues());
}

void AudioPlayerController::playExerciseName(std::string nameAddress, std::string tipsAddress) {
  if (!cues_) return;
  // The callbacks capture this pointer and not the controller, and they read the switches when
  // they are called, so a switch flipped after the request still counts.
  Container* container = container_;
  cues_->playName(
      std::move(nameAddress), std::move(tipsAddress),
      [container] { return container->read(audioSettingsController).audioName; },
      [container] { return container->read(audioSettingsController).formTips; });
}

void AudioPlayerController::playExcerciseFormTips(std::string tipsAddress) {
  if (!cues_) return;
  Container* container = container_;
  cues_->playTips(std::move(tipsAddress), [container] { return container->read(audioSettingsController).formTips; });
}

void AudioPlayerController::playHalfWaySound() {
  if (cues_) cues_->playSound("half-way", timingCues());
}

void AudioPlayerController::playCountdownSound() {
  if (cues_) cues_->playSound("countdown", timingCues());
}

void AudioPlayerController::playWorkoutCompleteSound() {
  if (cues_) cues_->playSound("complete", timingCues());
}

void AudioPlayerController::playPauseFormTips() {
  if (!cues_) return;
  // Passes the switch's value at this moment, where playExcerciseFormTips passes a function that
  // reads it later.
  cues_->toggleTips(container_->read(audioSettingsController).formTips);
}

void AudioPlayerController::stopAll() {
  if (cues_) cues_->stopAll();
}

void AudioPlayerController::silence() {
  if (cues_) cues_->silence();
}

}  // namespace zolt
