#pragma once

namespace zolt {

// Keeps the device's screen from dimming and locking while a guided session or walkthrough is
// shown: people exercise with the phone on the floor, out of reach. The module counts its own
// holders and tells the port only when the screen must stay on (held) or may sleep again, so an
// adapter needs no counting of its own:
//
//   Android: set (and clear) the keep-screen-on flag of the module's window.
//   iOS:     disable (and re-enable) the application's idle timer.
class ScreenWakeLock {
 public:
  virtual ~ScreenWakeLock() = default;
  virtual void setHeld(bool held) = 0;
};

}  // namespace zolt
