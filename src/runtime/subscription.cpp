#include "runtime/subscription.h"

#include "runtime/element.h"

namespace zolt {

void Subscription::reset() {
  if (id_ == 0) return;
  if (auto element = element_.lock()) element->removeListener(id_);
  element_.reset();
  id_ = 0;
}

}  // namespace zolt
