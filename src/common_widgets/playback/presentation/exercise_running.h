#pragma once

#include <functional>

#include "runtime/container.h"
#include "runtime/subscription.h"

namespace zolt {

// Whether the exercise on screen counts as running, as its page shows it: its countdown is in the
// started phase (not in the first second after a start, not paused).
//
//   running.follow(container(), duration, [this] { emit changed(); });   // on a new exercise
//   running.follow(container(), -1, {});                                 // no exercise on screen
class ExerciseRunning {
 public:
  // Follows the countdown of `seconds`; onChange runs when running() changes.
  void follow(Container& container, int seconds, std::function<void()> onChange);
  bool running() const { return running_; }

 private:
  int seconds_ = -1;
  bool running_ = false;
  Subscription countdown_;
};

}  // namespace zolt
