#pragma once

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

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

// Thrown from `co_await delay(...)` when the scheduler went away before the delay ended.
class DelayCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the scheduler went away"; }
};

// co_await delay(scheduler, 2s): resumes the coroutine on the event loop after the delay.
// If the scheduler goes away first (its timer dropped unrun), the coroutine resumes at once with
// DelayCancelled thrown from the co_await: it unwinds, and its frame and those awaiting it are
// freed instead of staying suspended forever. As after any co_await, code that catches it checks
// that what it touches is still there.
class DelayAwaiter {
 public:
  DelayAwaiter(Scheduler& scheduler, Scheduler::Duration duration) : scheduler_(scheduler), duration_(duration) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    scheduler_.after(duration_, [wake = std::make_shared<Wake>(handle, &cancelled_)] { wake->resume(); });
  }
  void await_resume() const {
    if (cancelled_) throw DelayCancelled();
  }

 private:
  // Owns the suspended coroutine while the scheduler holds the timer: resumes it when the timer
  // fires, or cancelled when the timer is destroyed without firing.
  class Wake {
   public:
    Wake(std::coroutine_handle<> handle, bool* cancelled) : handle_(handle), cancelled_(cancelled) {}
    Wake(const Wake&) = delete;
    Wake& operator=(const Wake&) = delete;
    ~Wake() {
      if (!handle_) return;
      *cancelled_ = true;
      std::exchange(handle_, {}).resume();
    }
    void resume() {
      if (handle_) std::exchange(handle_, {}).resume();
    }

   private:
    std::coroutine_handle<> handle_;
    bool* cancelled_;  // the awaiter's, in the suspended coroutine's frame
  };

  Scheduler& scheduler_;
  Scheduler::Duration duration_;
  bool cancelled_ = false;
};

inline DelayAwaiter delay(Scheduler& scheduler, Scheduler::Duration duration) {
  return DelayAwaiter(scheduler, duration);
}

}  // namespace zolt
