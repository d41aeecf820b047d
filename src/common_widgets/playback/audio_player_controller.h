#pragma once

#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common_widgets/playback/audio_settings.h"
#include "common_widgets/playback/cue_player.h"
#include "common_widgets/playback/guided_session.h"
#include "runtime/cells.h"

namespace zolt {

// A guided engine's cue player: the exercise's name then its form tips, the half-way and the
// countdown sounds, and for the workout the welcome and completion sounds; each cue first cuts
// whatever sounds. The switches are the engine's own (audio_settings_controller.h), read when a
// cue plays. Its value only tells whether its start (audio session, fixed sounds) has finished;
// cues asked before that wait for their sound. The engine keeps it while a page shows the
// session; disposing it stops and releases every player.
class AudioPlayerController : public AsyncNotifier<bool> {
 public:
  explicit AudioPlayerController(EngineKind engine) : engine_(engine) {}

  QCoro::Task<bool> build() override;

  // Virtual so that a test can record what a session asks.
  virtual void playInitialSound();
  virtual void playExerciseName(std::string nameAddress, std::string tipsAddress);
  virtual void playExcerciseFormTips(std::string tipsAddress);
  virtual void playHalfWaySound();
  virtual void playCountdownSound();
  virtual void playWorkoutCompleteSound();
  virtual void playPauseFormTips();
  virtual void stopAll();
  // The app left the foreground: nothing sounds until the next cue (tips paused by
  // playPauseFormTips stay paused for it to resume).
  virtual void silence();

 private:
  CuePlayer::Switch switchOf(bool AudioSettings::*field) const;
  bool timingCues() const;

  EngineKind engine_;
  std::shared_ptr<CuePlayer> cues_;
};

using PrescriptionAudioPlayerController = AudioPlayerController;

// The bundled cue sounds of an engine's sessions, in the order a session first plays them: what
// preparing a session preloads.
std::vector<std::string> cueSoundAddresses(EngineKind engine);

inline const AsyncNotifierFamily<AudioPlayerController, EngineKind> audioPlayers{Lifetime::autoDispose};
inline const NotifierHandle<AudioPlayerController> audioPlayerController = audioPlayers(EngineKind::workout);
inline const NotifierHandle<AudioPlayerController> prescriptionAudioPlayerController =
    audioPlayers(EngineKind::prescription);

}  // namespace zolt
