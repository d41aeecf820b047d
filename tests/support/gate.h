#pragma once

#include <coroutine>
#include <utility>
#include <vector>

namespace zolt {

// A door coroutines wait at (co_await gate.opening()) until the test opens it; opening resumes
// them at once.
class Gate {
 public:
  // QCoro copies awaitables, so the awaiter only points at the gate.
  class Awaiter {
   public:
    explicit Awaiter(Gate* gate) : gate_(gate) {}
    bool await_ready() const noexcept { return gate_->open_; }
    void await_suspend(std::coroutine_handle<> waiter) { gate_->waiters_.push_back(waiter); }
    void await_resume() const noexcept {}

   private:
    Gate* gate_;
  };

  Awaiter opening() { return Awaiter(this); }

  void open() {
    open_ = true;
    for (auto waiter : std::exchange(waiters_, {})) waiter.resume();
  }

 private:
  bool open_ = false;
  std::vector<std::coroutine_handle<>> waiters_;
};

}  // namespace zolt
