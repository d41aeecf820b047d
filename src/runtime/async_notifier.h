#pragma once

#include <qcoro/qcorotask.h>

#include "runtime/element.h"
#include "runtime/load_state.h"

namespace zolt {

template <typename N>
class AsyncNotifierElement;

// An asynchronous cell with operations: build() loads the value, the state is a LoadState<T>.
// A build that outlives its cell finds ref().mounted() false after its co_await and its result
// is dropped; the notifier object itself stays valid until the build returns.
template <typename T>
class AsyncNotifier {
 public:
  using ValueType = T;
  using State = LoadState<T>;
  virtual ~AsyncNotifier() = default;
  virtual QCoro::Task<T> build() = 0;

 protected:
  Ref& ref() const { return *ref_; }
  const LoadState<T>& state() const {
    if (!element_->currentValue()) throw Exception("Cell state read before it was built");
    return *element_->currentValue();
  }
  void setState(LoadState<T> next) { element_->setValue(std::move(next)); }

 private:
  template <typename>
  friend class AsyncNotifierElement;
  ValueElement<LoadState<T>>* element_ = nullptr;
  Ref* ref_ = nullptr;
};

}  // namespace zolt
