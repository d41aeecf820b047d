#pragma once

#include <cstdint>
#include <memory>

namespace zolt {

class ElementBase;

// A listener of one cell; removing it (reset or destruction) may let an auto-dispose cell go.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<ElementBase> element, std::uint64_t id) : element_(std::move(element)), id_(id) {}
  Subscription(Subscription&& other) noexcept : element_(std::move(other.element_)), id_(other.id_) { other.id_ = 0; }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      element_ = std::move(other.element_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset();
  bool active() const { return id_ != 0 && !element_.expired(); }

 private:
  std::weak_ptr<ElementBase> element_;
  std::uint64_t id_ = 0;
};

}  // namespace zolt
