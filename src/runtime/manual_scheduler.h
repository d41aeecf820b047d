#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>

#include "runtime/scheduler.h"

namespace zolt {

// Virtual time for tests: a 30-minute session runs in microseconds. Timers may be delivered late
// (a random delay up to maxLateness) to play a busy machine.
class ManualScheduler final : public Scheduler {
 public:
  ManualScheduler() = default;
  // Drops every task unrun; a coroutine waiting in delay() ends with DelayCancelled. What those
  // endings post or arm is dropped too.
  ~ManualScheduler() override;
  ManualScheduler(const ManualScheduler&) = delete;
  ManualScheduler& operator=(const ManualScheduler&) = delete;

  void post(std::function<void()> fn) override;
  TimerHandle at(TimePoint deadline, std::function<void()> fn) override;
  TimePoint now() const override { return now_; }

  // Moves the clock forward by d, running every task due on the way at its own time.
  void advance(Duration d);
  // The process stood still for d (stopped, the machine stalled): the clock jumps at once, then
  // everything overdue runs at the new time.
  void jump(Duration d);
  // Runs everything due now (posted tasks, expired timers) until nothing is left; the clock
  // stays where it is.
  void runUntilIdle();

  void setMaxLateness(Duration lateness, std::uint32_t seed = 1);
  std::size_t pendingCount() const;

 private:
  struct Task {
    std::function<void()> fn;
    std::shared_ptr<bool> cancelled;
  };
  bool runOneDue(TimePoint limit);

  TimePoint now_{0};
  std::uint64_t sequence_ = 0;
  std::map<std::pair<TimePoint, std::uint64_t>, Task> queue_;
  Duration maxLateness_{0};
  bool closing_ = false;
  std::mt19937 random_{1};
};

}  // namespace zolt
