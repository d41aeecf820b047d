#pragma once

#include <memory>

namespace zolt {

class ElementBase;
struct ElementListener;

// A listener of one cell; removing it (reset or destruction) may let an auto-dispose cell go.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<ElementBase> element, std::shared_ptr<ElementListener> listener)
      : element_(std::move(element)), listener_(std::move(listener)) {}
  Subscription(Subscription&& other) noexcept
      : element_(std::move(other.element_)), listener_(std::move(other.listener_)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      element_ = std::move(other.element_);
      listener_ = std::move(other.listener_);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset();
  // Still hearing of changes: not reset, and the cell is not disposed.
  bool active() const;

 private:
  std::weak_ptr<ElementBase> element_;
  std::shared_ptr<ElementListener> listener_;
};

}  // namespace zolt
