#include "common_widgets/playback/playback_clock.h"

namespace zolt {

void PlaybackClock::start(int count, std::function<void(int)> onValue, std::function<void()> onDone) {
  cancel();
  subscription_ = ticker_.tick(count, std::move(onValue), std::move(onDone));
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
