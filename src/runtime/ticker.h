#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "runtime/scheduler.h"

namespace zolt {

// One subscription to a tick sequence. Every value is due at an absolute deadline (start + k
// seconds + time spent paused), so late timer deliveries never add up to drift; lateness under a
// second is caught up. A value more than a second late (the process was stopped, the machine
// stalled) is not delivered then: the time since the last value counts as paused, and the value
// comes a second later, so counting goes on from where it stood without a burst. A pause holds
// the end of the sequence too (after the last value, or before the end of a count of 0) until
// resume().
class TickSubscription : public std::enable_shared_from_this<TickSubscription> {
 public:
  TickSubscription(Scheduler& scheduler, int count, std::function<void(int)> onValue, std::function<void()> onDone);

  // Stops the clock inside the current second; resume() waits out the rest of that second.
  void pause();
  void resume();
  // No value or end of the sequence is handled after cancel().
  void cancel();

  bool isPaused() const { return paused_; }
  bool isDone() const { return done_; }
  // True while onDone runs: a sequence started from there can count on from dueEnd().
  bool isEnding() const { return ending_; }
  // When the sequence was due to end: its start, its values and the time it spent paused.
  Scheduler::TimePoint dueEnd() const;

 private:
  friend class Ticker;
  void begin(std::optional<Scheduler::TimePoint> from);
  Scheduler::TimePoint deadline() const;  // of the next value
  void arm();
  void fire();
  void postEnd();
  void finish();

  Scheduler& scheduler_;
  int count_;
  int emitted_ = 0;
  std::function<void(int)> onValue_;
  std::function<void()> onDone_;
  Scheduler::TimePoint start_{0};
  Scheduler::Duration pausedTotal_{0};
  Scheduler::TimePoint pausedAt_{0};
  TimerHandle timer_;
  bool paused_ = false;
  bool cancelled_ = false;
  bool done_ = false;
  bool ending_ = false;
};

// The one-second tick source: tick(n) emits n-1, n-2, ..., 0, one value per second, the first one
// second after subscribing (or after `from`, a start already past, so that chained sequences keep
// to one timeline), then ends. With n = 0 it ends on the next turn of the loop.
class Ticker {
 public:
  explicit Ticker(Scheduler& scheduler) : scheduler_(scheduler) {}
  std::shared_ptr<TickSubscription> tick(int count, std::function<void(int)> onValue, std::function<void()> onDone,
                                         std::optional<Scheduler::TimePoint> from = std::nullopt);

 private:
  Scheduler& scheduler_;
};

}  // namespace zolt
