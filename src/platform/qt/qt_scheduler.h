#pragma once

#include <chrono>
#include <deque>
#include <functional>

#include <QObject>

#include "runtime/scheduler.h"

namespace zolt {

// The event loop's scheduler: precise timers against a monotonic clock. Timers live under an
// internal QObject, so destroying the scheduler cancels them all. Posted tasks wait in a queue of
// its own and Qt's event queue only holds a wake-up: tasks left when the application ends are never
// destroyed from inside Qt's own clean-up, where a task releasing a QObject (a video player, this
// scheduler) would wait forever on the lock that clean-up holds.
class QtScheduler final : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  void post(std::function<void()> fn) override;
  TimerHandle at(TimePoint deadline, std::function<void()> fn) override;
  TimePoint now() const override;

 private:
  void arm(TimePoint deadline, std::shared_ptr<bool> cancelled, std::function<void()> fn);
  void runPosted();

  std::chrono::steady_clock::time_point epoch_;
  QObject* context_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace zolt
