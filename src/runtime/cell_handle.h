#pragma once

#include <functional>
#include <type_traits>

#include "runtime/cell_key.h"

namespace zolt {

template <typename V, typename S>
class Selection;

// What watch / read / listen take: a cell of a container whose value is a V.
template <typename V>
class CellHandle {
 public:
  using Value = V;

  CellHandle() = default;
  explicit CellHandle(CellKey key) : key_(std::move(key)) {}

  const CellKey& key() const { return key_; }

  // A part of the value (a field pointer or a function of the value): watchers are rebuilt only
  // when that part changes (by ==).
  template <typename F>
  auto select(F selector) const {
    using S = std::decay_t<std::invoke_result_t<F, const V&>>;
    return Selection<V, S>(*this, [selector](const V& value) { return S(std::invoke(selector, value)); });
  }

 protected:
  void setKey(CellKey key) { key_ = std::move(key); }

 private:
  CellKey key_;
};

template <typename V, typename S>
class Selection {
 public:
  Selection(CellHandle<V> cell, std::function<S(const V&)> selector)
      : cell_(std::move(cell)), selector_(std::move(selector)) {}
  const CellHandle<V>& cell() const { return cell_; }
  S apply(const V& value) const { return selector_(value); }

 private:
  CellHandle<V> cell_;
  std::function<S(const V&)> selector_;
};

// A cell whose value is kept by a notifier object of type N (its operations).
template <typename N>
class NotifierHandle : public CellHandle<typename N::State> {
 public:
  using CellHandle<typename N::State>::CellHandle;
};

}  // namespace zolt
