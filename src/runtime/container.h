#pragma once

// The state container.
//
// Declare a cell once, as a constant next to the code that builds it:
//   inline const ValueCell<int> counterCell{[](Ref&) { return 0; }};                 // plain value
//   inline const ComputedCell<Router> routerCell{[](Ref& ref) {...}, Lifetime::keepAlive};
//   class UsageDataManager : public Notifier<UsageData> {...};                       // value + operations
//   inline const NotifierCell<UsageDataManager> usageDataManager{Lifetime::keepAlive};
//   class HealthScoreController : public AsyncNotifier<HealthScoreState> {...};     // state is LoadState<T>
//   inline const AsyncNotifierCell<HealthScoreController> healthScoreController;
//   inline const NotifierFamily<TimerController, int> timerController;              // timerController(60)
// Inside a build (through Ref) or from outside (through Container):
//   ref.watch(cell)                    read and rebuild me when it changes (by ==)
//   ref.watch(cell.select(&T::field))  rebuild me only when that field changes
//   ref.read(cell) / ref.notifier(cell) once, without subscribing
//   container.listen(cell, fn(prev, next)) -> Subscription   react without rebuilding (RAII)
//   ref.invalidate(cell)               drop the value; a watched cell recomputes at once
//   ref.onDispose(fn), ref.onCancel(fn), ref.mounted()
// Propagation: a change rebuilds the watchers that saw a difference, shallowest first (a cell is
// always deeper than everything it watches), so every build sees its inputs fresh and runs once
// per change. Listeners run after that, never inside a build: one at a time, in the order the
// cells changed (a cell's listeners in the order they were added), each at most once per change
// it has not yet heard of. A change a listener makes is handled completely (propagated, its own
// listeners told) before that listener's call returns, as an operation called from outside is.
// So a listener may read any cell and finds the whole graph up to date.
// A cell that watches itself, directly or through others, gets "Cell depends on itself": the
// loop is refused where it would close (nothing is subscribed), so it never spins. First builds
// nest (a cell builds the inputs it watches): up to Container::kMaxBuildNesting deep, beyond
// that the reader gets an error instead of a stack overflow.
// A listener may dispose the cell it hears of, or destroy the container (a page closing itself):
// the flush stops at once, and a disposed element (with its notifier) stays valid until the end
// of the loop turn, so an operation still running on it finishes safely.
// Family keys: compared with == and hashed consistently with it; a key that is not equal to
// itself (NaN) is refused with an error.
// Lifetime: keepAlive cells live as long as the container; autoDispose cells (the default) are
// disposed at the end of the loop turn in which their last watcher or listener left. Async cells
// hold a LoadState<T>: refreshing (after invalidate) keeps showing the old value, reloading (an
// input changed) shows loading, and an invalidate during a reload keeps showing loading. A rebuild or a disposal abandons the running build: its late
// result is dropped, and the element stays alive until the coroutine finishes.
// Async builds: read and watch everything through Ref before the first co_await and take
// ref.buildToken() (or ref.late(), which can still invalidate) there; after any co_await ask
// the token (current(), or throwIfAbandoned()), never the Ref. What an abandoned build does is decided here, once: its result or error is
// dropped, nothing is stored, nothing reaches the event loop. No object keeps a Ref& beyond the
// synchronous start of a build: services and repositories get what they use when they are made.
// One thread: the container, its cells and their builds live on the thread of the event loop
// that runs the scheduler; nothing here is locked.
// Overrides replace a cell's build when a container is made; a child container overrides cells
// for one part of a page and reads everything else from its parent.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "runtime/cell_decl.h"
#include "runtime/element.h"
#include "runtime/exception.h"
#include "runtime/notifier_owner.h"
#include "runtime/ref.h"
#include "runtime/scheduler.h"
#include "runtime/subscription.h"

namespace zolt {

class Container {
 public:
  explicit Container(Scheduler& scheduler, std::vector<Override> overrides = {}, Container* parent = nullptr);
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  template <typename V>
  V read(const CellHandle<V>& cell) {
    return element(cell)->value();
  }
  template <typename V, typename S>
  S read(const Selection<V, S>& selection) {
    return selection.apply(read(selection.cell()));
  }
  template <typename N>
  N& notifier(const NotifierHandle<N>& cell) {
    return notifierOf<N>(elementFor(cell.key()));
  }

  // Calls onChange(previous, next) after each change of the value (by ==). With fireImmediately
  // it is first called with (nullptr, current value).
  template <typename V>
  Subscription listen(const CellHandle<V>& cell, std::function<void(const V* previous, const V& next)> onChange,
                      bool fireImmediately = false) {
    return listen(Selection<V, V>(cell, [](const V& v) { return v; }), std::move(onChange), fireImmediately);
  }
  template <typename V, typename S>
  Subscription listen(const Selection<V, S>& selection, std::function<void(const S* previous, const S& next)> onChange,
                      bool fireImmediately = false);

  template <typename V>
  void invalidate(const CellHandle<V>& cell) {
    invalidateKey(cell.key());
  }

  // Whether the cell is alive in this container (or an ancestor), without creating it.
  template <typename V>
  bool exists(const CellHandle<V>& cell) const {
    return findElement(cell.key()) != nullptr;
  }

  Scheduler& scheduler() const { return scheduler_; }

  // How deep first builds may nest (a cell building the input it watches, and so on): a chain of
  // cells longer than this fails with an error instead of overflowing the stack.
  static constexpr int kMaxBuildNesting = 10000;

  // The typed element of a cell, created if needed (used by Ref and the cell kinds).
  template <typename V>
  std::shared_ptr<ValueElement<V>> element(const CellHandle<V>& cell) {
    return std::static_pointer_cast<ValueElement<V>>(elementFor(cell.key()));
  }
  std::shared_ptr<ElementBase> elementFor(const CellKey& key);

  template <typename N>
  static N& notifierOf(const std::shared_ptr<ElementBase>& element) {
    auto* owner = dynamic_cast<NotifierOwner<N>*>(element.get());
    if (!owner) throw Exception("Cell has no notifier of this type");
    return owner->notifier();
  }

 private:
  friend class ElementBase;
  friend class Ref;

  // Elements waiting for a rebuild, shallow first; an entry whose element has grown deeper
  // since it was queued goes back in at its new depth.
  struct DirtyEntry {
    int depth;
    std::uint64_t order;
    std::weak_ptr<ElementBase> element;
  };
  struct DeeperLater {
    bool operator()(const DirtyEntry& a, const DirtyEntry& b) const {
      return a.depth != b.depth ? a.depth > b.depth : a.order > b.order;
    }
  };

  Container& root() { return parent_ ? parent_->root() : *this; }
  ElementBase* findElement(const CellKey& key) const;
  void invalidateKey(const CellKey& key);
  void markDirty(ElementBase* element);
  void queueNotification(ElementBase* element);
  // Propagates pending changes, then tells the listeners, unless a build is running: a watcher
  // rebuilt in the middle of another cell's build could find that cell half-built. The outermost
  // build ends with a flush. A listener may destroy this container: the flush then stops at once.
  void flush();
  // Refuses builds nested deeper than kMaxBuildNesting (a first build builds its inputs inside).
  void beginBuild();
  void endBuild();
  void scheduleDisposeCheck(ElementBase* element);
  void forget(ElementBase* element);

  Scheduler& scheduler_;
  Container* parent_;
  std::unordered_map<const CellDecl*, Override> overrides_;
  std::unordered_map<CellKey, std::shared_ptr<ElementBase>, CellKeyHash> elements_;
  std::priority_queue<DirtyEntry, std::vector<DirtyEntry>, DeeperLater> dirty_;
  std::uint64_t dirtyOrder_ = 0;
  std::deque<std::weak_ptr<ElementBase>> changed_;  // whose listeners are still to hear of a change
  bool propagating_ = false;  // rebuilding dirty elements: a build's own changes wait for the loop
  int buildDepth_ = 0;
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

template <typename V, typename S>
Subscription Container::listen(const Selection<V, S>& selection,
                               std::function<void(const S* previous, const S& next)> onChange, bool fireImmediately) {
  auto element = this->element(selection.cell());
  auto seen = std::make_shared<std::optional<S>>();
  try {
    seen->emplace(selection.apply(element->value()));
  } catch (...) {
    // A failed build has no value to compare with yet; the first value will be reported.
  }
  std::weak_ptr<ValueElement<V>> weak = element;
  auto notify = [weak, seen, selection, onChange]() {
    auto el = weak.lock();
    if (!el || !el->currentValue()) return;
    S next = selection.apply(*el->currentValue());
    if (*seen && **seen == next) return;
    std::optional<S> previous = std::move(*seen);
    *seen = next;
    onChange(previous ? &*previous : nullptr, next);
  };
  Subscription subscription(element, element->addListener(nullptr, nullptr, notify));
  if (fireImmediately && *seen) onChange(nullptr, **seen);
  return subscription;
}

// ---- Ref, defined here where the container is complete ----

// A first build builds the inputs it watches inside itself, so a long chain of cells nests that
// deep: the recursive path (watch -> freshen -> rebuild -> the build) keeps its frames small, and
// the subscription is made after the input is built, in a frame of its own.
template <typename V>
V Ref::watch(const CellHandle<V>& cell) {
  auto target = container().element(cell);
  freshen(*target);
  return subscribe<V>(target, [](const V& value) { return value; });
}

template <typename V, typename S>
S Ref::watch(const Selection<V, S>& selection) {
  auto target = container().element(selection.cell());
  freshen(*target);
  return subscribe<V>(target, [selection](const V& value) { return selection.apply(value); });
}

template <typename V, typename F>
[[gnu::noinline]] auto Ref::subscribe(const std::shared_ptr<ValueElement<V>>& target, F part)
    -> std::decay_t<std::invoke_result_t<F, const V&>> {
  using S = std::decay_t<std::invoke_result_t<F, const V&>>;
  std::optional<S> seen;
  std::exception_ptr error = target->currentError();
  if (!error) {
    try {
      seen.emplace(part(*target->currentValue()));
    } catch (...) {
      error = std::current_exception();
    }
  }
  // Still watched after an error, so a recovery rebuilds the watcher.
  std::weak_ptr<ValueElement<V>> weak = target;
  dependOn(target, [weak, part, seen, error]() {
    auto el = weak.lock();
    if (!el) return true;
    if (el->currentError()) return el->currentError() != error;
    return !el->currentValue() || !seen || !(*seen == part(*el->currentValue()));
  });
  if (error) std::rethrow_exception(error);
  return std::move(*seen);
}

template <typename V>
V Ref::read(const CellHandle<V>& cell) {
  requireMounted();
  return container().read(cell);
}

template <typename V, typename S>
S Ref::read(const Selection<V, S>& selection) {
  return selection.apply(read(selection.cell()));
}

template <typename N>
N& Ref::notifier(const NotifierHandle<N>& cell) {
  requireMounted();
  return container().notifier(cell);
}

template <typename V>
void Ref::listen(const CellHandle<V>& cell, std::function<void(const V* previous, const V& next)> onChange,
                 bool fireImmediately) {
  requireMounted();
  auto subscription = std::make_shared<Subscription>(container().listen(cell, std::move(onChange), fireImmediately));
  ownSubscription([subscription] { subscription->reset(); });
}

template <typename V>
void Ref::invalidate(const CellHandle<V>& cell) {
  requireMounted();
  container().invalidate(cell);
}

template <typename V>
void LateRef::invalidate(const CellHandle<V>& cell) const {
  token_.throwIfAbandoned();
  container_->invalidate(cell);
}

}  // namespace zolt
