#include "common_widgets/playback/prepared_media.h"

#include <utility>

#include "runtime/cells.h"

namespace zolt {

PreparedMedia::~PreparedMedia() {
  if (!preparation_) return;
  preparation_->removeListener(listener_);
  // The page goes: what it asked for and has not started is dropped, unless another page has
  // prepared a plan of its own since.
  if (preparation_->generation() == generation_) preparation_->cancel();
}

void PreparedMedia::prepare(Container& container, MediaPlan plan, std::function<void()> changed) {
  if (!preparation_) {
    try {
      preparation_ = container.read(mediaPreparation);
    } catch (...) {
      return;
    }
  }
  preparation_->removeListener(listener_);
  listener_ = preparation_->addListener(std::move(changed));
  preparation_->prepare(std::move(plan));
  generation_ = preparation_->generation();
}

double PreparedMedia::progress() const {
  if (!preparing()) return 1.0;
  return static_cast<double>(preparation_->done()) / static_cast<double>(preparation_->total());
}

}  // namespace zolt
