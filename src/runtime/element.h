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
class ElementBase;

// A watcher or listener of an element. Dependents (other elements) are marked for rebuild when
// `changed` says the part they watched differs; external listeners get `notify` once the change
// has propagated.
struct ElementListener {
  ElementBase* dependent = nullptr;
  std::function<bool()> changed;
  std::function<void()> notify;
  bool removed = false;
};

// Raised to the reader of a cell whose build watches the cell itself, directly or through others.
[[noreturn]] void throwCellDependsOnItself();

// One live cell inside a container: its value, who watches it, what it watches, and its
// lifetime. Typed subclasses hold the value; this base runs the graph.
class ElementBase : public std::enable_shared_from_this<ElementBase> {
 public:
  enum class BuildReason { initial, dependencyChanged, invalidated };

  using ListenerPtr = std::shared_ptr<ElementListener>;

  ElementBase() : ref_(this) {}
  virtual ~ElementBase() = default;
  ElementBase(const ElementBase&) = delete;
  ElementBase& operator=(const ElementBase&) = delete;

  bool disposed() const { return disposed_; }
  const CellKey& key() const { return key_; }
  std::size_t listenerCount() const { return liveListeners_; }
  Ref& ref() { return ref_; }
  // Counts builds and the disposal: a build token of an older generation is abandoned.
  std::uint64_t generation() const { return generation_; }

  // Builds the element if it never was, rebuilds it if an input changed.
  void ensureFresh();

  ListenerPtr addListener(ElementBase* dependent, std::function<bool()> changed, std::function<void()> notify);
  // O(1): the entry is left as a tombstone and the list compacted once tombstones are the majority.
  void removeListener(const ListenerPtr& listener);

 protected:
  virtual void performBuild(BuildReason reason) = 0;
  // Called by typed subclasses after their value changed (by ==).
  void notifyChanged();
  // Called at the start of every (re)build: per-build state is dropped.
  virtual void resetBuildState() {}

 private:
  friend class Container;
  friend class Ref;
  using Dependencies = std::vector<std::pair<std::shared_ptr<ElementBase>, ListenerPtr>>;

  void rebuild(BuildReason reason);
  // What every (re)build starts with: clean-ups of the previous build; its inputs move to
  // previousDependencies_, where the new build takes back the subscriptions it makes again.
  void beginRebuild();
  void runDisposeCallbacks();
  static void releaseDependencies(Dependencies& deps);
  void dispose();
  void compactListeners();
  // Makes this element deeper than `input` (and its dependents deeper than it), unless that
  // would close a loop: then nothing changes and false is returned.
  bool raiseDepthAbove(const ElementBase& input);

  Container* container_ = nullptr;
  CellKey key_;
  bool keepAlive_ = false;
  bool disposed_ = false;
  bool built_ = false;
  bool dirty_ = false;
  bool building_ = false;
  bool notifyQueued_ = false;
  // Longer than the longest chain of inputs below it: the flush rebuilds shallow elements first.
  int depth_ = 0;
  std::uint64_t generation_ = 0;
  std::size_t liveListeners_ = 0;
  std::vector<ListenerPtr> listeners_;
  Dependencies dependencies_;
  // During a build: the previous build's inputs. A new build that watches the same input in the
  // same place keeps its subscription (only the comparison changes), so a rebuild does not
  // unsubscribe and resubscribe every input; what it no longer watches is released after it.
  Dependencies previousDependencies_;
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

  // Out of line: the builds of a deep chain nest through performBuild, whose frame stays small.
  [[gnu::noinline]] void setValue(V next) {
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
