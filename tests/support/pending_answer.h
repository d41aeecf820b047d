#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/exception.h"

namespace zolt {

// A fake's answer to one call: a value or an error, delivered at once or when the test releases it.
template <typename T>
struct PendingAnswer {
  std::optional<T> value;
  std::exception_ptr error;
  bool delivered = false;
  std::coroutine_handle<> waiter;

  void deliver() {
    delivered = true;
    if (waiter) std::exchange(waiter, nullptr).resume();
  }
};

// What the calling coroutine awaits. Awaiters get copied on their way into co_await, so this one
// shares the pending answer; name it before co_await (g++ 12 and temporary awaiters).
template <typename T>
struct PendingAnswerAwaiter {
  std::shared_ptr<PendingAnswer<T>> pending;

  bool await_ready() const noexcept { return pending->delivered; }
  void await_suspend(std::coroutine_handle<> waiter) { pending->waiter = waiter; }
  T await_resume() const {
    if (pending->error) std::rethrow_exception(pending->error);
    return *pending->value;  // a copy: the answer is not moved out of what the test set up
  }
};

// The answers a fake holds back until release(). Those still held when it goes fail, so no
// coroutine waits forever (nor leaks what it holds).
template <typename T>
class HeldAnswers {
 public:
  explicit HeldAnswers(std::string owner) : owner_(std::move(owner)) {}
  HeldAnswers(const HeldAnswers&) = delete;
  HeldAnswers& operator=(const HeldAnswers&) = delete;
  ~HeldAnswers() {
    for (const auto& pending : std::exchange(held_, {})) {
      pending->value.reset();
      pending->error = std::make_exception_ptr(Exception("The " + owner_ + " was destroyed"));
      pending->deliver();
    }
  }

  void hold(std::shared_ptr<PendingAnswer<T>> pending) { held_.push_back(std::move(pending)); }
  // Delivers the held answers, oldest first, resuming their callers at once; returns how many.
  std::size_t release() {
    const auto released = std::exchange(held_, {});
    for (const auto& pending : released) pending->deliver();
    return released.size();
  }
  std::size_t count() const { return held_.size(); }

 private:
  std::string owner_;
  std::vector<std::shared_ptr<PendingAnswer<T>>> held_;
};

}  // namespace zolt
