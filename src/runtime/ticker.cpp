#include "runtime/ticker.h"

#include <algorithm>
#include <chrono>

namespace zolt {

using namespace std::chrono_literals;

TickSubscription::TickSubscription(Scheduler& scheduler, int count, std::function<void(int)> onValue,
                                   std::function<void()> onDone)
    : scheduler_(scheduler), count_(count < 0 ? 0 : count), onValue_(std::move(onValue)), onDone_(std::move(onDone)) {}

void TickSubscription::begin(std::optional<Scheduler::TimePoint> from) {
  start_ = from ? std::min(*from, scheduler_.now()) : scheduler_.now();
  if (count_ == 0) {
    postEnd();
    return;
  }
  arm();
}

Scheduler::TimePoint TickSubscription::deadline() const {
  return start_ + Scheduler::Duration(1s) * (emitted_ + 1) + pausedTotal_;
}

void TickSubscription::arm() {
  std::weak_ptr<TickSubscription> weak = weak_from_this();
  timer_ = scheduler_.at(deadline(), [weak] {
    if (auto self = weak.lock()) self->fire();
  });
}

void TickSubscription::postEnd() {
  std::weak_ptr<TickSubscription> weak = weak_from_this();
  scheduler_.post([weak] {
    auto self = weak.lock();
    if (!self || self->cancelled_ || self->paused_ || self->done_) return;
    self->finish();
  });
}

// Its callers (a fired value, the posted end) hold the subscription while onDone runs, so onDone
// may drop the last owner.
void TickSubscription::finish() {
  done_ = true;
  ending_ = true;
  if (onDone_) onDone_();
  ending_ = false;
}

Scheduler::TimePoint TickSubscription::dueEnd() const {
  return start_ + Scheduler::Duration(1s) * count_ + pausedTotal_;
}

void TickSubscription::fire() {
  if (cancelled_ || paused_ || done_) return;
  auto self = shared_from_this();  // a handler may drop the last owner
  // Late by more than a second, the process or the machine stood still: the time since the last
  // value counts as paused, so counting goes on from where it stood, the next value a second from
  // now, instead of a burst of the values missed.
  const Scheduler::Duration late = scheduler_.now() - deadline();
  if (late > Scheduler::Duration(1s)) {
    pausedTotal_ += late + Scheduler::Duration(1s);
    arm();
    return;
  }
  ++emitted_;
  const int value = count_ - emitted_;
  if (onValue_) onValue_(value);
  // Paused by the handler: even after the last value the end waits for resume().
  if (cancelled_ || paused_) return;
  if (value == 0) {
    finish();
    return;
  }
  arm();
}

void TickSubscription::pause() {
  if (paused_ || cancelled_ || done_) return;
  paused_ = true;
  pausedAt_ = scheduler_.now();
  timer_.cancel();
}

void TickSubscription::resume() {
  if (!paused_ || cancelled_) return;
  paused_ = false;
  pausedTotal_ += scheduler_.now() - pausedAt_;
  if (done_) return;
  if (emitted_ >= count_) {
    postEnd();  // every value is out: only the end was held
  } else {
    arm();
  }
}

void TickSubscription::cancel() {
  cancelled_ = true;
  timer_.cancel();
}

std::shared_ptr<TickSubscription> Ticker::tick(int count, std::function<void(int)> onValue,
                                               std::function<void()> onDone,
                                               std::optional<Scheduler::TimePoint> from) {
  auto subscription = std::make_shared<TickSubscription>(scheduler_, count, std::move(onValue), std::move(onDone));
  subscription->begin(from);
  return subscription;
}

}  // namespace zolt
