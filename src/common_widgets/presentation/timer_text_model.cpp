/*
 * Bridges a shared countdown to a QML text: the subscription to the timer cell picked by the
 * duration hands its timeLeft to the property, and both setters drop unchanged values.
 */
#include "common_widgets/presentation/timer_text_model.h"

#include <string>

#include "common_widgets/timer/timer_controller.h"
#include "runtime/container.h"

namespace zolt {

void TimerTextModel::setDuration(int duration) {
  if (duration_ == duration) return;
  duration_ = duration;
  emit durationChanged();
  // Before attachment the number is only stored; attached() then subscribes with it.
  if (isAttached()) follow();
}

void TimerTextModel::attached() { follow(); }

void TimerTextModel::follow() {
  countdown_ = container().listen<TimerModel, std::string>(
      timerController(duration_).select(&TimerModel::timeLeft),
      [this](const std::string*, const std::string& timeLeft) { setTimeLeft(QString::fromStdString(timeLeft)); }, true);
}

void TimerTextModel::setTimeLeft(const QString& timeLeft) {
  if (timeLeft_ == timeLeft) return;
  timeLeft_ = timeLeft;
  emit timeLeftChanged();
}

}  // namespace zolt
