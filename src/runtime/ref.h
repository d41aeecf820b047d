#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "runtime/build_token.h"
#include "runtime/late_ref.h"
#include "runtime/cell_handle.h"

namespace zolt {

class Container;
class ElementBase;
template <typename V>
class ValueElement;
class Scheduler;

// A cell's access to the container while it builds and lives: watch (read and subscribe), read
// (once), listen (react without rebuilding), invalidate, lifetime callbacks. After the cell is
// disposed, mounted() is false and every other operation throws.
class Ref {
 public:
  explicit Ref(ElementBase* element) : element_(element) {}

  template <typename V>
  V watch(const CellHandle<V>& cell);
  template <typename V, typename S>
  S watch(const Selection<V, S>& selection);
  template <typename V>
  V read(const CellHandle<V>& cell);
  template <typename V, typename S>
  S read(const Selection<V, S>& selection);
  template <typename N>
  N& notifier(const NotifierHandle<N>& cell);
  template <typename V>
  void listen(const CellHandle<V>& cell, std::function<void(const V* previous, const V& next)> onChange,
              bool fireImmediately = false);
  template <typename V>
  void invalidate(const CellHandle<V>& cell);
  void invalidateSelf();

  void onDispose(std::function<void()> callback);
  void onCancel(std::function<void()> callback);

  bool mounted() const;
  // The token of the build now running (or of the last one, between builds). Take it before the
  // first co_await; after it, ask the token, never this Ref: the cell may be gone.
  BuildToken buildToken() const;
  // The same token with what the build may still do after the wait (LateRef).
  LateRef late() const;
  Container& container() const;
  Scheduler& scheduler() const;

 private:
  void requireMounted() const;
  // Refuses (with "Cell depends on itself") a cell that is being built further up this chain.
  void requireNotBuilding(const ElementBase& target) const;
  // Subscribes this cell to target; refuses a watch that would close a loop of cells.
  void dependOn(const std::shared_ptr<ElementBase>& target, std::function<bool()> changed);
  void ownSubscription(std::function<void()> remover);
  // Builds target if it is new or out of date; refuses a loop and a cell used after disposal.
  void freshen(ElementBase& target) const;
  template <typename V, typename F>
  auto subscribe(const std::shared_ptr<ValueElement<V>>& target, F part)
      -> std::decay_t<std::invoke_result_t<F, const V&>>;

  ElementBase* element_;
};

}  // namespace zolt
