/*
 * Turns a guided session's cue requests into calls on one CuePlayer made for the controller's
 * engine. build() creates that player, ties its disposal to the cell and waits for its start. Each
 * cue method does nothing until cues_ is set. Fixed sounds and the pause toggle pass their
 * switch's value as it stands at the call, while the name and the tips pass a function that the
 * player asks when it needs the answer.
 */
#include "common_widgets/playback/audio_player_controller.h"

#include <vector>

#include "common_widgets/playback/audio_settings_controller.h"
#include "common_widgets/playback/playback_observer_cell.h"
#include "services/platform_cells.h"

namespace zolt {

namespace {

// The sounds in the order stopAll stops them; the walkthrough has no welcome and no completion.
std::vector<CueSound> soundsOf(EngineKind engine) {
  // The player also loads the fixed sounds in this order. The keys must match the strings the cue
  // methods below pass, since a key without a slot plays nothing.
  std::vector<CueSound> sounds;
  if (engine == EngineKind::workout) sounds.push_back({"welcome", "asset:///audio/audio-welcome.mp3"});
  sounds.push_back({"name", ""});
  sounds.push_back({"tips", ""});
  sounds.push_back({"half-way", "asset:///audio/audio-half-way.mp3"});
  sounds.push_back({"countdown", "asset:///audio/audio-countdown.mp3"});
  if (engine == EngineKind::workout) sounds.push_back({"complete", "asset:///audio/audio-complete.mp3"});
  return sounds;
}

}  // namespace

std::vector<std::string> cueSoundAddresses(EngineKind engine) {
  std::vector<std::string> addresses;
  for (const CueSound& sound : soundsOf(engine)) {
    // "name" and "tips" drop out here, which leaves four addresses for the workout and two for the
    // walkthrough.
    if (!sound.address.empty()) addresses.push_back(sound.address);
  }
  return addresses;
}

QCoro::Task<bool> AudioPlayerController::build() {
  auto session = ref().read(audioSession);
  const auto token = ref().buildToken();
  cues_ = std::make_shared<CuePlayer>(ref().scheduler(), ref().read(audioPlayerFactory), ref().read(playbackObserver),
                                      engineName(engine_), soundsOf(engine_));
  // The callback holds its own pointer, so it disposes this build's player even after a later
  // build has replaced cues_.
  ref().onDispose([cues = cues_] { cues->dispose(); });
  auto start = cues_->start(session);
  co_await start;
  token.throwIfAbandoned();
  co_return true;
}

// The cue player asks a switch only while it is not disposed, that is while this controller lives.
CuePlayer::Switch AudioPlayerController::switchOf(bool AudioSettings::*field) const {
  // Reads the settings anew at each call, so a switch flipped while the name is speaking still
  // decides whether the tips follow.
  return [this, field] { return ref().read(audioSettings(engine_)).*field; };
}

bool AudioPlayerController::timingCues() const { return switchOf(&AudioSettings::timingCues)(); }

void AudioPlayerController::playInitialSound() {
  // The walkthrough has no slot for this key, so there the call only stops what sounds.
  if (cues_) cues_->playSound("welcome", timingCues());
}

void AudioPlayerController::playExerciseName(std::string nameAddress, std::string tipsAddress) {
  if (cues_)
    cues_->playName(std::move(nameAddress), std::move(tipsAddress), switchOf(&AudioSettings::audioName),
                    switchOf(&AudioSettings::formTips));
}

void AudioPlayerController::playExcerciseFormTips(std::string tipsAddress) {
  if (cues_) cues_->playTips(std::move(tipsAddress), switchOf(&AudioSettings::formTips));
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
  if (cues_) cues_->toggleTips(switchOf(&AudioSettings::formTips)());
}

void AudioPlayerController::stopAll() {
  if (cues_) cues_->stopAll();
}

void AudioPlayerController::silence() {
  if (cues_) cues_->silence();
}

}  // namespace zolt
