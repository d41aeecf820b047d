#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <qcoro/qcorotask.h>

#include "runtime/exception.h"
#include "support/task_outcome.h"

namespace zolt {

// Runs the event loop, leaving other threads (loopback servers, disk writers) room to work, until
// the condition holds; false after 10 s.
inline bool runUntil(const std::function<bool()>& condition) {
  const QDeadlineTimer deadline(std::chrono::seconds(10));
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

namespace task_outcome_detail {
template <typename T>
QCoro::Task<void> settleInto(QCoro::Task<T> task, std::shared_ptr<std::optional<TaskOutcome<T>>> into) {
  auto settling = settle(std::move(task));
  *into = co_await settling;
}
}  // namespace task_outcome_detail

// Runs the event loop until the task ends; one still pending after 10 s fails with that (where
// outcomeOf would wait for ever).
template <typename T>
TaskOutcome<T> outcomeWithin(QCoro::Task<T> task) {
  auto outcome = std::make_shared<std::optional<TaskOutcome<T>>>();
  const auto settling = task_outcome_detail::settleInto(std::move(task), outcome);
  if (!runUntil([&] { return outcome->has_value(); })) {
    return {{std::make_exception_ptr(Exception("still pending after 10 s"))}, std::nullopt};
  }
  return std::move(**outcome);
}

}  // namespace zolt
