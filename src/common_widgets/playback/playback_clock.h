#pragma once

// The one running tick sequence of a playback engine: starting a new phase cancels the one
// before, so a handler of an abandoned phase never runs.
//
//   PlaybackClock clock(ref().scheduler());
//   clock.start(5, [](int) {}, [this] { showComingUp(); });   // 5 ticks, then done
//   clock.pause(); clock.isPaused();   // true while a sequence exists and is paused
//   clock.resume();                    // the rest of the paused second, then every second
//   clock.cancel();                    // e.g. in the engine's onDispose
//
// Handlers may call start() or cancel() on the same clock.

#include <functional>
#include <memory>

#include "runtime/ticker.h"

namespace zolt {

class PlaybackClock {
 public:
  explicit PlaybackClock(Scheduler& scheduler) : ticker_(scheduler) {}
  ~PlaybackClock() { cancel(); }
  PlaybackClock(const PlaybackClock&) = delete;
  PlaybackClock& operator=(const PlaybackClock&) = delete;

  // Cancels the running sequence, if any, then runs `count` ticks: values count-1 ... 0, one per
  // second, then onDone. Called from the previous sequence's onDone, the new one keeps to the
  // same timeline (its first value one second after the previous end was due).
  void start(int count, std::function<void(int)> onValue, std::function<void()> onDone);
  void cancel();
  void pause();
  void resume();

  // Whether a sequence exists (a finished one counts until the next start or cancel).
  bool hasSequence() const { return subscription_ != nullptr; }
  // No sequence counts as not paused.
  bool isPaused() const { return subscription_ && subscription_->isPaused(); }

 private:
  Ticker ticker_;
  std::shared_ptr<TickSubscription> subscription_;
};

}  // namespace zolt
