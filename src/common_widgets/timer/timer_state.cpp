/*
 * Spells a timer phase as its qualified name, and reads a value outside the enumerators, which
 * only a cast can make, as initial.
 */
#include "common_widgets/timer/timer_state.h"

namespace zolt {

std::string toText(TimerState state) {
  switch (state) {
    case TimerState::initial: return "TimerState.initial";
    case TimerState::started: return "TimerState.started";
    case TimerState::paused: return "TimerState.paused";
    case TimerState::finished: return "TimerState.finished";
  }
  return "TimerState.initial";
}

}  // namespace zolt
