#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/build_token.h"
#include "runtime/cell_key.h"
#include "runtime/ref.h"

namespace zolt {

class Container;

// One live cell inside a container: its value, who watches it, what it watches, and its
// lifetime. Typed subclasses hold the value; this base runs the graph.
class ElementBase : public std::enable_shared_from_this<ElementBase> {
 public:
  enum class BuildReason { initial, dependencyChanged, invalidated };

  // A watcher or listener of this element. Dependents (other elements) are marked for rebuild
  // when `changed` says the part they watched differs; external listeners get `notify`.
  struct Listener {
    std::uint64_t id = 0;
    ElementBase* dependent = nullptr;
    std::function<bool()> changed;
    std::function<void()> notify;
    bool removed = false;
  };

  ElementBase() : ref_(this) {}
  virtual ~ElementBase() = default;
  ElementBase(const ElementBase&) = delete;
  ElementBase& operator=(const ElementBase&) = delete;

  bool disposed() const { return disposed_; }
  const CellKey& key() const { return key_; }
  std::size_t listenerCount() const { return listeners_.size(); }
  Ref& ref() { return ref_; }
  // Counts builds and the disposal: a build token of an older generation is abandoned.
  std::uint64_t generation() const { return generation_; }

  // Builds the element if it never was, rebuilds it if an input changed.
  void ensureFresh();

  std::uint64_t addListener(ElementBase* dependent, std::function<bool()> changed, std::function<void()> notify);
  void removeListener(std::uint64_t id);

 protected:
  virtual void performBuild(BuildReason reason) = 0;
  // Called by typed subclasses after their value changed (by ==).
  void notifyChanged();
  // Called at the start of every (re)build: per-build state is dropped.
  virtual void resetBuildState() {}

 private:
  friend class Container;
  friend class Ref;

  void rebuild(BuildReason reason);
  void runDisposeCallbacks();
  void releaseDependencies(std::vector<std::pair<std::shared_ptr<ElementBase>, std::uint64_t>>& deps);
  void dispose();

  Container* container_ = nullptr;
  CellKey key_;
  bool keepAlive_ = false;
  bool disposed_ = false;
  bool built_ = false;
  bool dirty_ = false;
  bool building_ = false;
  int depth_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t nextListenerId_ = 1;
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::vector<std::pair<std::shared_ptr<ElementBase>, std::uint64_t>> dependencies_;
  std::vector<std::function<void()>> onDispose_;
  std::vector<std::function<void()>> onCancel_;
  std::vector<std::function<void()>> ownedSubscriptions_;  // ref.listen: removers

 protected:
  Ref ref_;
};

// An element holding a value of type V (or the error its build raised).
template <typename V>
class ValueElement : public ElementBase {
 public:
  using SelfListener = std::function<void(const V* previous, const V& next)>;

  const V& value() {
    ensureFresh();
    if (error_) std::rethrow_exception(error_);
    return *value_;
  }
  // The value as it is, without building (for listeners that already hold a built element).
  const std::optional<V>& currentValue() const { return value_; }
  const std::exception_ptr& currentError() const { return error_; }

  void setValue(V next) {
    if (!error_ && value_ && *value_ == next) return;
    std::optional<V> previous = std::move(value_);
    value_ = std::move(next);
    error_ = nullptr;
    for (const auto& listener : std::vector<SelfListener>(selfListeners_)) {
      listener(previous ? &*previous : nullptr, *value_);
    }
    notifyChanged();
  }

  void setError(std::exception_ptr error) {
    error_ = std::move(error);
    notifyChanged();
  }

  void addSelfListener(SelfListener listener) { selfListeners_.push_back(std::move(listener)); }

 protected:
  void resetBuildState() override { selfListeners_.clear(); }

  std::optional<V> value_;
  std::exception_ptr error_;
  std::vector<SelfListener> selfListeners_;
};

}  // namespace zolt
