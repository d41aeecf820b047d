#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <utility>

#include "runtime/build_token.h"
#include "runtime/element.h"
#include "runtime/exception.h"
#include "runtime/load_state.h"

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
  // An operation that waits: then(LoadState<R>) gets the outcome of work (its value, or what it
  // threw) while this cell is alive; once the cell is gone the outcome is dropped. What then
  // throws (a Ref refusing because a listener disposed the cell meanwhile) ends there: nothing
  // reaches the event loop.
  template <typename R, typename Then>
  void afterwards(QCoro::Task<R> work, Then then) {
    [[maybe_unused]] auto settling = settle(ref().buildToken(), std::move(work), std::move(then));
  }

 private:
  template <typename R, typename Then>
  static QCoro::Task<void> settle(BuildToken token, QCoro::Task<R> work, Then then) {
    LoadState<R> outcome = LoadState<R>::loading();
    try {
      outcome = LoadState<R>::data(co_await work);
    } catch (...) {
      outcome = LoadState<R>::failure(std::current_exception());
    }
    if (!token.alive()) co_return;
    try {
      then(std::move(outcome));
    } catch (...) {
    }
  }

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
