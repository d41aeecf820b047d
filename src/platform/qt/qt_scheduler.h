#pragma once

#include <chrono>

#include <QObject>

#include "runtime/scheduler.h"

namespace zolt {

// The event loop's scheduler: precise timers against a monotonic clock. Timers live under an
// internal QObject, so destroying the scheduler cancels them all.
class QtScheduler final : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  void post(std::function<void()> fn) override;
  TimerHandle at(TimePoint deadline, std::function<void()> fn) override;
  TimePoint now() const override;

 private:
  void arm(TimePoint deadline, std::shared_ptr<bool> cancelled, std::function<void()> fn);

  std::chrono::steady_clock::time_point epoch_;
  QObject* context_;
};

}  // namespace zolt
