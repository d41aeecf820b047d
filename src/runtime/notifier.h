#pragma once

#include <functional>

#include "runtime/element.h"
#include "runtime/exception.h"

namespace zolt {

template <typename N>
class NotifierElement;

// A cell's value together with its named operations. build() gives the value when the cell is
// made (and again when a watched input changes); operations replace it with setState.
template <typename T>
class Notifier {
 public:
  using State = T;
  virtual ~Notifier() = default;
  virtual T build() = 0;

 protected:
  Ref& ref() const { return *ref_; }
  const T& state() const {
    if (element_->currentError()) std::rethrow_exception(element_->currentError());
    if (!element_->currentValue()) throw Exception("Cell state read before it was built");
    return *element_->currentValue();
  }
  void setState(T next) { element_->setValue(std::move(next)); }
  // Called after each change of this cell's own value; previous is null for the first value.
  void listenSelf(std::function<void(const T* previous, const T& next)> listener) {
    element_->addSelfListener(std::move(listener));
  }

 private:
  template <typename>
  friend class NotifierElement;
  ValueElement<T>* element_ = nullptr;
  Ref* ref_ = nullptr;
};

// A plain value cell's notifier: set or update the value from outside.
template <typename T>
class ValueNotifier : public Notifier<T> {
 public:
  explicit ValueNotifier(std::function<T(Ref&)> initial) : initial_(std::move(initial)) {}
  T build() override { return initial_(this->ref()); }
  void set(T value) { this->setState(std::move(value)); }
  void update(const std::function<T(const T&)>& change) { this->setState(change(this->state())); }
  const T& value() const { return this->state(); }

 private:
  std::function<T(Ref&)> initial_;
};

}  // namespace zolt
