/*
 * One snapshot of a countdown, its text and its phase; equality and hash both cover the two
 * fields, so equal snapshots hash alike.
 */
#pragma once

#include <string>

#include "common_widgets/timer/timer_state.h"
#include "runtime/record.h"

namespace zolt {

struct TimerModel {
  std::string timeLeft;
  TimerState timerState = TimerState::initial;

  bool operator==(const TimerModel&) const = default;
  std::size_t hash() const { return hashFields(timeLeft, timerState); }
  std::string toString() const { return recordText("TimerModel", "timeLeft", timeLeft, "timerState", timerState); }
};

}  // namespace zolt
