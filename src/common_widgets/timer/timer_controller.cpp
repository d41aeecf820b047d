/*
 * Runs a countdown as a state cell. build() returns the full time as initial, the listener on the
 * cell's own state answers that first value by starting the ticker, and the tick callbacks publish
 * the remaining time until the finished state.
 */
#include "common_widgets/timer/timer_controller.h"

#include <cmath>
#include <cstdio>

namespace zolt {

std::string _durationString(int seconds) {
  if (seconds < 0) seconds = 0;
  // The hour is dropped here: 3599 gives 59 and "59:59", while 3600 gives fmod(60, 60) = 0 and
  // "0:00".
  const int minutes = static_cast<int>(std::floor(std::fmod(seconds / 60.0, 60.0)));
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d:%02d", minutes, seconds % 60);
  return buffer;
}

TimerModel TimerController::build() {
  ticker_ = std::make_unique<Ticker>(ref().scheduler());
  ref().onDispose([this] {
    if (subscription_) subscription_->cancel();
    subscription_.reset();
  });
  listenSelf([this](const TimerModel* previous, const TimerModel& next) {
    // Only the first value has no previous one. The initial state that reset() publishes has one,
    // so reset() must call start() itself.
    if (!previous && next.timerState == TimerState::initial) _startTimer();
  });
  return TimerModel{_durationString(duration_), TimerState::initial};
}

void TimerController::start() {
  if (state().timerState == TimerState::paused) {
    _restartTimer();
  } else {
    _startTimer();
  }
}

void TimerController::pause() {
  if (subscription_) subscription_->pause();
  setState(TimerModel{state().timeLeft, TimerState::paused});
}

void TimerController::reset() {
  if (subscription_) subscription_->cancel();
  subscription_.reset();
  // Published before start(), which would otherwise see a paused state and resume instead of
  // starting over.
  setState(TimerModel{_durationString(duration_), TimerState::initial});
  start();
}

void TimerController::_startTimer() {
  if (subscription_) subscription_->cancel();
  subscription_ = ticker_->tick(
      duration_,
      [this](int remaining) {
        setState(TimerModel{_durationString(remaining), TimerState::started});
      },
      [this] {
        setState(TimerModel{state().timeLeft, TimerState::finished});
      });
}

void TimerController::_restartTimer() {
  if (subscription_) subscription_->resume();
  setState(TimerModel{state().timeLeft, TimerState::started});
}

}  // namespace zolt
