/*
 * Runs tasks in virtual time from one map ordered by due time, then by a rising sequence number,
 * so tasks due together run in the order they were added. The clock-moving calls drain the map
 * through runOneDue().
 */
#include "runtime/manual_scheduler.h"

#include <algorithm>
#include <utility>

namespace zolt {

ManualScheduler::~ManualScheduler() {
  closing_ = true;
  // Tasks destroyed here may end coroutines that arm new timers: those are dropped at once.
  while (!queue_.empty()) {
    auto dropped = std::exchange(queue_, {});
    dropped.clear();
  }
}

void ManualScheduler::post(std::function<void()> fn) {
  if (closing_) return;
  queue_.emplace(std::make_pair(now_, sequence_++), Task{std::move(fn), nullptr});
}

TimerHandle ManualScheduler::at(TimePoint deadline, std::function<void()> fn) {
  auto cancelled = std::make_shared<bool>(false);
  if (closing_) return TimerHandle(cancelled);
  TimePoint delivery = std::max(deadline, now_);
  if (maxLateness_.count() > 0) {
    std::uniform_int_distribution<std::int64_t> late(0, maxLateness_.count());
    delivery += Duration(late(random_));
  }
  queue_.emplace(std::make_pair(delivery, sequence_++), Task{std::move(fn), cancelled});
  return TimerHandle(cancelled);
}

bool ManualScheduler::runOneDue(TimePoint limit) {
  if (queue_.empty() || queue_.begin()->first.first > limit) return false;
  // Taken out before it runs, so the task may add others, even ones due now, which the calling
  // loop then reaches.
  auto node = queue_.extract(queue_.begin());
  // After a jump a task may be overdue, and the clock must not go back: due at 5 with the clock at
  // 20, it runs at 20.
  now_ = std::max(now_, node.key().first);
  Task& task = node.mapped();
  if (!task.cancelled || !*task.cancelled) task.fn();
  return true;
}

void ManualScheduler::advance(Duration d) {
  const TimePoint target = now_ + d;
  while (runOneDue(target)) {
  }
  now_ = target;
}

void ManualScheduler::jump(Duration d) {
  now_ += d;
  runUntilIdle();
}

void ManualScheduler::runUntilIdle() {
  while (runOneDue(now_)) {
  }
}

void ManualScheduler::setMaxLateness(Duration lateness, std::uint32_t seed) {
  maxLateness_ = lateness;
  random_.seed(seed);
}

std::size_t ManualScheduler::pendingCount() const {
  // A cancelled timer stays in the map until its time comes, so it is left out here.
  return static_cast<std::size_t>(std::count_if(queue_.begin(), queue_.end(), [](const auto& entry) {
    return !entry.second.cancelled || !*entry.second.cancelled;
  }));
}

}  // namespace zolt
