#include "common_widgets/playback/playback_clock.h"

namespace zolt {

void PlaybackClock::start(int count, std::function<void(int)> onValue, std::function<void()> onDone) {
  // Started as the previous sequence ends, the new one counts from when that end was due, not from
  // when its handler ran: each phase's lateness would otherwise push back every later cue.
  std::optional<Scheduler::TimePoint> from;
  if (subscription_ && subscription_->isEnding()) from = subscription_->dueEnd();
  cancel();
  subscription_ = ticker_.tick(count, std::move(onValue), std::move(onDone), from);
}

void PlaybackClock::cancel() {
  if (subscription_) subscription_->cancel();
  subscription_.reset();
}

void PlaybackClock::pause() {
  if (subscription_) subscription_->pause();
}

void PlaybackClock::resume() {
  if (subscription_) subscription_->resume();
}

}  // namespace zolt
