#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <qcoro/qcorotask.h>

#include "runtime/exception.h"

namespace zolt {

// How a task failed, if it did.
struct TaskError {
  std::exception_ptr error;

  // The error's message when it is an Exception, its text form otherwise.
  std::string message() const {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const Exception& e) {
      return e.message();
    } catch (...) {
      return errorText(error);
    }
    return {};
  }
  std::string text() const { return errorText(error); }
};

// How a task ended: its value or its error.
template <typename T>
struct TaskOutcome : TaskError {
  std::optional<T> value;
};

// A task without a value: only whether it failed.
template <>
struct TaskOutcome<void> : TaskError {
  bool succeeded() const { return !error; }
};

namespace task_outcome_detail {
template <typename T>
QCoro::Task<TaskOutcome<T>> settle(QCoro::Task<T> task) {
  TaskOutcome<T> outcome;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
    } else {
      outcome.value.emplace(co_await task);
    }
  } catch (...) {
    outcome.error = std::current_exception();
  }
  co_return outcome;
}
}  // namespace task_outcome_detail

// Runs the event loop until the task ends. QCoro::waitFor alone never returns for a task that
// fails, so tests wait for the outcome instead.
template <typename T>
TaskOutcome<T> outcomeOf(QCoro::Task<T> task) {
  return QCoro::waitFor(task_outcome_detail::settle(std::move(task)));
}

}  // namespace zolt
