/*
 * Reduces a countdown's phase to one running flag and calls onChange when that flag flips, not on
 * every phase.
 */
#include "common_widgets/playback/presentation/exercise_running.h"

#include <utility>

#include "common_widgets/timer/timer_controller.h"
#include "runtime/cells.h"

namespace zolt {

void ExerciseRunning::follow(Container& container, int seconds, std::function<void()> onChange) {
  // The same duration again keeps the existing subscription while it is active, so repeated calls
  // don't restart the listening.
  if (seconds == seconds_ && (seconds < 0 || countdown_.active())) return;
  seconds_ = seconds;
  countdown_.reset();
  // Cleared without calling onChange.
  running_ = false;
  if (seconds < 0) return;
  countdown_ = container.listen<TimerModel, TimerState>(
      timerController(seconds).select(&TimerModel::timerState),
      [this, onChange = std::move(onChange)](const TimerState*, const TimerState& phase) {
        const bool running = phase == TimerState::started;
        if (running == running_) return;
        running_ = running;
        if (onChange) onChange();
      },
      true);
}

}  // namespace zolt
