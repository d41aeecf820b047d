#pragma once

#include <memory>
#include <string>

#include "common_widgets/playback/cue_player.h"
#include "features/workout/domain/audio_settings.h"
#include "runtime/cells.h"

namespace zolt {

// The walkthrough's cue player: the exercise's name then its form tips, the half-way and the
// countdown sounds, each cue cutting the one before. Switches come from the walkthrough's own
// settings. Its value only tells whether the start (audio session, fixed sounds) has finished.
class PrescriptionAudioPlayerController : public AsyncNotifier<bool> {
 public:
  QCoro::Task<bool> build() override;

  virtual void playExerciseName(std::string nameUrl, std::string tipsUrl);
  virtual void playExcerciseFormTips(std::string tipsUrl);
  virtual void playHalfWaySound();
  virtual void playCountdownSound();
  virtual void playPauseFormTips();
  virtual void stopAll();
  // The app left the foreground: nothing sounds until the next cue (tips paused by
  // playPauseFormTips stay paused for it to resume).
  virtual void silence();

 private:
  AudioSettings switches() const;

  Container* container_ = nullptr;
  std::shared_ptr<CuePlayer> cues_;
};

inline const AsyncNotifierCell<PrescriptionAudioPlayerController> prescriptionAudioPlayerController{
    Lifetime::autoDispose};

}  // namespace zolt
