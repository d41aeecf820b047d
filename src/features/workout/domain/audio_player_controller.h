#pragma once

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "common_widgets/playback/cue_player.h"
#include "runtime/cells.h"

namespace zolt {

// The workout session's cue player: the welcome, the exercise's name and form tips, the
// half-way, countdown and completion sounds, each first cutting whatever sounds. Its value only
// tells whether its start (audio session, fixed sounds) has finished; cues asked before that wait
// for their sound. The session engine keeps it while the session runs; disposing it stops and
// releases every player.
class AudioPlayerController : public AsyncNotifier<bool> {
 public:
  QCoro::Task<bool> build() override;

  void playInitialSound();
  void playExerciseName(std::string nameAddress, std::string tipsAddress);
  void playExcerciseFormTips(std::string tipsAddress);
  void playHalfWaySound();
  void playCountdownSound();
  void playWorkoutCompleteSound();
  void playPauseFormTips();
  void stopAll();
  // The app left the foreground: nothing sounds until the next cue (tips paused by
  // playPauseFormTips stay paused for it to resume).
  void silence();

 private:
  bool timingCues() const;

  Container* container_ = nullptr;
  std::shared_ptr<CuePlayer> cues_;
};

inline const AsyncNotifierCell<AudioPlayerController> audioPlayerController{Lifetime::autoDispose};

}  // namespace zolt
