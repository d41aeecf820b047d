/*
 * Ends a subscription or reports whether it still hears its cell, which it holds only weakly.
 */
#include "runtime/subscription.h"

#include "runtime/element.h"

namespace zolt {

void Subscription::reset() {
  if (!listener_) return;
  // Moved out first, so a nested reset() returns at once.
  auto listener = std::move(listener_);
  if (auto element = element_.lock()) element->removeListener(listener);
  element_.reset();
}

bool Subscription::active() const {
  const auto element = element_.lock();
  return listener_ && !listener_->removed && element && !element->disposed();
}

}  // namespace zolt
