#include "features/workout/domain/audio_player_controller.h"

#include <vector>

#include "services/platform_cells.h"
#include "common_widgets/playback/playback_observer_cell.h"
#include "features/workout/domain/audio_settings_controller.h"

namespace zolt {

QCoro::Task<bool> AudioPlayerController::build() {
  container_ = &ref().container();
  auto players = ref().read(audioPlayerFactory);
  auto session = ref().read(audioSession);
  auto observer = ref().read(playbackObserver);
  const auto token = ref().buildToken();
  ref().onDispose([this] {
    if (cues_) cues_->dispose();
  });
  cues_ = std::make_shared<CuePlayer>(ref().scheduler(), players, observer, "workout",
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
  token.throwIfAbandoned();
  co_return true;
}

bool AudioPlayerController::timingCues() const { return container_->read(audioSettingsController).timingCues; }

void AudioPlayerController::playInitialSound() {
  if (cues_) cues_->playSound("welcome", timingCues()); }

void AudioPlayerController::playExerciseName(std::string nameAddress, std::string tipsAddress) {
  if (!cues_) return;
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
  if (cues_) cues_->playSound("half-way", timingCues()); }

void AudioPlayerController::playCountdownSound() {
  if (cues_) cues_->playSound("countdown", timingCues()); }

void AudioPlayerController::playWorkoutCompleteSound() {
  if (cues_) cues_->playSound("complete", timingCues()); }

void AudioPlayerController::playPauseFormTips() {
  if (!cues_) return;
  cues_->toggleTips(container_->read(audioSettingsController).formTips);
}

void AudioPlayerController::stopAll() {
  if (cues_) cues_->stopAll(); }

void AudioPlayerController::silence() {
  if (cues_) cues_->silence();
}

}  // namespace zolt
