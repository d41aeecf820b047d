#pragma once

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace zolt {

// A pending timer. cancel() guarantees its callback never runs; dropping the handle does not
// cancel it.
class TimerHandle {
 public:
  TimerHandle() = default;
  explicit TimerHandle(std::shared_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
  void cancel() {
    if (cancelled_) *cancelled_ = true;
    cancelled_.reset();
  }
  bool active() const { return cancelled_ && !*cancelled_; }

 private:
  std::shared_ptr<bool> cancelled_;
};

// The one source of time: nothing else reads a clock or starts a timer.
class Scheduler {
 public:
  using Duration = std::chrono::microseconds;
  using TimePoint = std::chrono::microseconds;  // monotonic, since the scheduler's own epoch

  virtual ~Scheduler() = default;

  // Runs fn on the next turn of the event loop.
  virtual void post(std::function<void()> fn) = 0;
  // Runs fn once the monotonic clock reaches deadline (at once on the next turn if it has).
  virtual TimerHandle at(TimePoint deadline, std::function<void()> fn) = 0;
  virtual TimePoint now() const = 0;

  TimerHandle after(Duration delay, std::function<void()> fn) { return at(now() + delay, std::move(fn)); }
};

// co_await delay(scheduler, 2s): resumes the coroutine on the event loop after the delay.
// If the scheduler goes away first the coroutine is never resumed; callers keep what the
// coroutine uses alive by ownership, not by the timer.
struct DelayAwaiter {
  Scheduler& scheduler;
  Scheduler::Duration duration;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    scheduler.after(duration, [handle] { handle.resume(); });
  }
  void await_resume() const noexcept {}
};

inline DelayAwaiter delay(Scheduler& scheduler, Scheduler::Duration duration) {
  return DelayAwaiter{scheduler, duration};
}

}  // namespace zolt
