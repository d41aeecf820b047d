#pragma once

// The thin shell around a guided session: it keeps the session value, runs guidedStep for each
// event and carries the effects out through the ports: the engine's tick clock, the countdown
// cells, the engine's cue player, the exercise's video cell, the usage counters and the engine's
// own state (publish). While a page shows the session it holds the cue player and the screen's
// wake lock, and it hears the app leaving the foreground.
//
//   GuidedShell shell(workoutRules(), {
//       .publish = [this](const GuidedSession& s) { ... setState(project(s)) ... },
//       .feed = [this](const GuidedEvent& e) { shell.dispatch(ref(), e); }});
//   shell.start(ref(), items, blocks, 0);    // in the engine's build
//   shell.dispatch(ref(), guided::PausePlay{});
//
// Every call takes the engine's own Ref; the shell keeps none. A cue that fails is skipped: a
// missing sound never stops a session.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common_widgets/playback/exercise_video.h"
#include "common_widgets/playback/guided_step.h"
#include "common_widgets/playback/playback_clock.h"
#include "runtime/ref.h"
#include "runtime/subscription.h"

namespace zolt {

class GuidedShell {
 public:
  struct Hooks {
    // The session shows another screen: the engine publishes its state.
    std::function<void(const GuidedSession&)> publish;
    // Feeds the clock's ticks back in, later, through the engine (which has the Ref).
    std::function<void(const GuidedEvent&)> feed;
  };

  GuidedShell(GuidedRules rules, Hooks hooks);
  GuidedShell(const GuidedShell&) = delete;
  GuidedShell& operator=(const GuidedShell&) = delete;

  // In the engine's build: a fresh session over `items`, beginning at `index`. The session stops
  // when the last page that shows the engine leaves, or when the engine goes.
  void start(Ref& ref, std::vector<GuidedItem> items, std::vector<std::string> blocks, int index);
  void dispatch(Ref& ref, const GuidedEvent& event);

  const GuidedSession& session() const { return session_; }

 private:
  void run(Ref& ref, const GuidedEffect& effect);
  void runCue(Ref& ref, CueEffect::Op op);
  // The holds of a running session follow whether it runs.
  void hold(Ref& ref);
  // A session that moved asks for the media of its current and next exercise before the rest.
  void fetchAhead(Ref& ref);

  GuidedSession session_;
  Hooks hooks_;
  std::optional<PlaybackClock> clock_;
  ExerciseVideo video_;
  Subscription cuePlayer_;
  Subscription awake_;
  std::deque<GuidedEvent> pending_;
  bool dispatching_ = false;
  int fetchedAheadOf_ = -1;  // the exercise whose media were last put first
};

}  // namespace zolt
