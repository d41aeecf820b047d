#pragma once

#include <memory>
#include <string>

#include "common_widgets/timer/timer_model.h"
#include "runtime/cells.h"
#include "runtime/ticker.h"

namespace zolt {

// "m:ss" of a whole number of seconds; minutes wrap at the hour (3725 -> "2:05").
std::string _durationString(int seconds);

// A countdown of `duration` seconds, shared by every page and engine that names the duration.
// It starts by itself when created; engines start, pause, resume and reset it.
class TimerController : public Notifier<TimerModel> {
 public:
  explicit TimerController(int duration) : duration_(duration) {}

  TimerModel build() override;

  // Resumes a paused countdown; otherwise restarts it from the full duration.
  void start();
  void pause();
  void reset();

  int duration() const { return duration_; }

 private:
  void _startTimer();
  void _restartTimer();

  int duration_;
  std::unique_ptr<Ticker> ticker_;
  std::shared_ptr<TickSubscription> subscription_;
};

inline const NotifierFamily<TimerController, int> timerController{Lifetime::autoDispose};

}  // namespace zolt
