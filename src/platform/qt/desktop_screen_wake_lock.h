#pragma once

#include <functional>

#include "platform/screen_wake_lock.h"

namespace zolt {

// A desktop screen does not lock under a person's workout the way a phone's does: the lock is
// only recorded, and told to whoever embeds the module (zolt-host --trace prints it).
class DesktopScreenWakeLock final : public ScreenWakeLock {
 public:
  explicit DesktopScreenWakeLock(std::function<void(bool held)> onChange = {}) : onChange_(std::move(onChange)) {}

  void setHeld(bool held) override {
    if (held == held_) return;
    held_ = held;
    if (onChange_) onChange_(held);
  }
  bool held() const { return held_; }

 private:
  std::function<void(bool)> onChange_;
  bool held_ = false;
};

}  // namespace zolt
