#include "platform/qt/qt_scheduler.h"

#include <utility>

#include <QTimer>

namespace zolt {

QtScheduler::QtScheduler() : epoch_(std::chrono::steady_clock::now()), context_(new QObject) {}

QtScheduler::~QtScheduler() {
  // Timers destroyed here may end coroutines waiting in delay(), which may post or arm again:
  // with no context left, that is dropped at once.
  delete std::exchange(context_, nullptr);
  while (!posted_.empty()) {
    auto dropped = std::exchange(posted_, {});
    dropped.clear();
  }
}

void QtScheduler::post(std::function<void()> fn) {
  if (!context_) return;
  posted_.push_back(std::move(fn));
  if (posted_.size() == 1) QMetaObject::invokeMethod(context_, [this] { runPosted(); }, Qt::QueuedConnection);
}

void QtScheduler::runPosted() {
  // What was posted before this turn; tasks posted by these wait for the next wake-up. A task may
  // destroy this scheduler: after the swap nothing here touches a member.
  auto tasks = std::exchange(posted_, {});
  for (auto& task : tasks) {
    try {
      task();
    } catch (...) {
      // Nothing may escape into the event loop; the task's owner records its own failures.
    }
  }
}

Scheduler::TimePoint QtScheduler::now() const {
  return std::chrono::duration_cast<TimePoint>(std::chrono::steady_clock::now() - epoch_);
}

TimerHandle QtScheduler::at(TimePoint deadline, std::function<void()> fn) {
  auto cancelled = std::make_shared<bool>(false);
  if (!context_) return TimerHandle(cancelled);
  arm(deadline, cancelled, std::move(fn));
  return TimerHandle(cancelled);
}

void QtScheduler::arm(TimePoint deadline, std::shared_ptr<bool> cancelled, std::function<void()> fn) {
  const auto remaining = deadline - now();
  // Qt timers count whole milliseconds; round up and re-arm if woken a little early.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(remaining, Duration(0)));
  auto* timer = new QTimer(context_);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, context_, [this, timer, deadline, cancelled, fn = std::move(fn)]() mutable {
    timer->deleteLater();
    if (*cancelled) return;
    if (now() < deadline) {
      arm(deadline, cancelled, std::move(fn));
      return;
    }
    try {
      fn();
    } catch (...) {
      // As in post(): never into the event loop.
    }
  });
  timer->start(static_cast<int>(ms.count()));
}

}  // namespace zolt
