/*
 * Turns declared cells into elements that build their values and publish them, at once or through
 * a coroutine. A declaration gives out handles whose key is its own address plus, for a family,
 * the argument; createElement() combines that argument with a copy of the build or factory. The
 * element's performBuild() runs it and stores the value or the exception. Async elements store a
 * loading state first and settle it later, provided their token is still current. Overrides keep
 * the declaration's address and swap only what the element runs, so existing handles still match.
 */
#pragma once

// The kinds of cells: how each is declared and built. See container.h for the contract.

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "runtime/async_notifier.h"
#include "runtime/cell_decl.h"
#include "runtime/container.h"
#include "runtime/notifier.h"

namespace zolt {

// ---- elements ----

template <typename T>
class ComputedElement final : public ValueElement<T> {
 public:
  explicit ComputedElement(std::function<T(Ref&)> build) : build_(std::move(build)) {}

 protected:
  // The reason is ignored because each rebuild computes the value from scratch. An exception from
  // the build becomes the cell's error instead of leaving through whoever triggered the build.
  void performBuild(ElementBase::BuildReason) override {
    try {
      this->setValue(build_(this->ref_));
    } catch (...) {
      this->setError(std::current_exception());
    }
  }

 private:
  std::function<T(Ref&)> build_;
};

// Keeps one notifier across rebuilds: the first build makes it, later ones only call build()
// again, so the notifier's own fields survive a rebuild while its state is replaced.
template <typename N>
class NotifierElement final : public ValueElement<typename N::State>, public NotifierOwner<N> {
 public:
  explicit NotifierElement(std::function<std::shared_ptr<N>()> factory) : factory_(std::move(factory)) {}
  N& notifier() override {
    // Must come before the dereference: notifier_ is null until performBuild() has run.
    this->ensureFresh();
    return *notifier_;
  }

 protected:
  void performBuild(ElementBase::BuildReason) override {
    try {
      if (!notifier_) {
        notifier_ = factory_();
        // Both back pointers are set before build() runs, since ref() and state() dereference
        // them. They are raw pointers into this element, so a factory must return a fresh notifier
        // for each element; a shared one would end up pointing at the last element that took it.
        notifier_->element_ = this;
        notifier_->ref_ = &this->ref_;
      }
      this->setValue(notifier_->build());
    } catch (...) {
      this->setError(std::current_exception());
    }
  }

 private:
  std::function<std::shared_ptr<N>()> factory_;
  std::shared_ptr<N> notifier_;
};

// Runs async builds: each (re)build publishes loading, then the value or the error, unless a newer
// build or a disposal came first. The running coroutine owns a reference to the element.
template <typename T>
class AsyncElement : public ValueElement<LoadState<T>> {
 protected:
  // Called inside run()'s try block, so an exception thrown before any task exists is handled like
  // one thrown by the awaited task.
  virtual QCoro::Task<T> startBuild() = 0;

  void performBuild(ElementBase::BuildReason reason) override {
    const auto& current = this->currentValue();
    // An invalidation during a reload for a new input does not bring back the old input's value:
    // the page keeps the loading face until the new value comes.
    const bool reloading = reason == ElementBase::BuildReason::dependencyChanged ||
                           (reason == ElementBase::BuildReason::invalidated && current && current->isReloading());
    // The flags passed to asLoading() follow the reason: a changed dependency gives (false, true),
    // a plain invalidation (true, false), and an invalidation while already reloading (true,
    // true). With no state yet, the cell starts from a bare loading().
    this->setValue(current ? current->asLoading(reason == ElementBase::BuildReason::invalidated, reloading)
                           : LoadState<T>::loading());
    auto self = std::static_pointer_cast<AsyncElement>(this->shared_from_this());
    // The task object can be dropped because a QCoro task starts at once and runs on without it.
    // The token is taken here, in the synchronous part, so it belongs to this build. A build that
    // never suspends has stored its result before performBuild() returns.
    [[maybe_unused]] auto task = run(std::move(self), this->ref_.buildToken());
  }

 private:
  // The one place where an abandoned build ends: whatever it returned or threw is dropped.
  static QCoro::Task<void> run(std::shared_ptr<AsyncElement> self, BuildToken token) {
    // Value and error are both kept until after the try block, so one token check covers either
    // outcome.
    std::optional<T> result;
    std::exception_ptr error;
    try {
      auto build = self->startBuild();
      result.emplace(co_await build);
    } catch (...) {
      error = std::current_exception();
    }
    // If build A is still waiting when build B starts, A's token is no longer current and A ends
    // here, leaving the state to B. A BuildAbandoned thrown through that token ends here too,
    // before it could be stored as an error.
    if (!token.current()) co_return;
    try {
      if (error) {
        self->setValue(self->currentValue() ? self->currentValue()->withError(error) : LoadState<T>::failure(error));
      } else {
        // Without an error the emplace above has completed, so result holds a value.
        self->setValue(LoadState<T>::data(std::move(*result)));
      }
    } catch (...) {
      // Listeners report their own failures; nothing reaches the event loop.
    }
  }
};

template <typename T>
class AsyncComputedElement final : public AsyncElement<T> {
 public:
  explicit AsyncComputedElement(std::function<QCoro::Task<T>(Ref&)> build) : build_(std::move(build)) {}

 protected:
  QCoro::Task<T> startBuild() override { return build_(this->ref_); }

 private:
  // A coroutine lambda reads its captures from the closure stored here, not from its own frame.
  // run() holds the element across the await, which keeps that closure alive until the build ends.
  std::function<QCoro::Task<T>(Ref&)> build_;
};

template <typename N>
class AsyncNotifierElement final : public AsyncElement<typename N::ValueType>, public NotifierOwner<N> {
 public:
  explicit AsyncNotifierElement(std::function<std::shared_ptr<N>()> factory) : factory_(std::move(factory)) {}
  N& notifier() override {
    // The first build creates the notifier before it can suspend, so the notifier is there even
    // while the cell is still loading.
    this->ensureFresh();
    return *notifier_;
  }

 protected:
  QCoro::Task<typename N::ValueType> startBuild() override {
    if (!notifier_) {
      notifier_ = factory_();
      notifier_->element_ = this;
      notifier_->ref_ = &this->ref_;
    }
    // A rebuild calls build() on the same notifier, even if an earlier build() is still suspended
    // in it. The token guards only the returned result, so a build that writes the notifier's own
    // fields after a co_await has to check for itself that it is still current.
    return notifier_->build();
  }

 private:
  std::function<std::shared_ptr<N>()> factory_;
  std::shared_ptr<N> notifier_;
};

namespace cells_detail {
template <typename A>
const A& argOf(const std::shared_ptr<const FamilyArg>& arg) {
  // The cast is unchecked. It holds because a family's keys are made by its own operator(), which
  // wraps the same A, and the argument must not be null. The reference points into arg, so callers
  // copy it into their closures.
  return static_cast<const TypedFamilyArg<A>&>(*arg).value;
}
template <typename A>
std::shared_ptr<const FamilyArg> makeArg(A value) {
  // A key unequal to itself (NaN, or JSON holding one) would make a member never found again.
  if (!(value == value)) throw Exception("A family key must be equal to itself (NaN is not)");
  return std::make_shared<TypedFamilyArg<A>>(std::move(value));
}
}  // namespace cells_detail

// ---- declarations ----

// A value computed from other cells.
template <typename T>
class ComputedCell final : public CellDecl, public CellHandle<T> {
 public:
  using Build = std::function<T(Ref&)>;
  // The null argument in the key means a single cell per container. The key holds this object's
  // address, so the declaration must outlive the handles copied from it.
  explicit ComputedCell(Build build, Lifetime lifetime = Lifetime::autoDispose)
      : CellDecl(lifetime), CellHandle<T>(CellKey{this, nullptr}), build_(std::move(build)) {}

  std::shared_ptr<ElementBase> createElement(const std::shared_ptr<const FamilyArg>&) const override {
    return std::make_shared<ComputedElement<T>>(build_);
  }
  Override overrideWith(Build build) const {
    return Override{this, [build](const auto&) { return std::make_shared<ComputedElement<T>>(build); }};
  }
  // The replacement build reads no other cell, so no dependency can make it run again.
  Override overrideWithValue(T value) const {
    return overrideWith([value](Ref&) { return value; });
  }

 private:
  Build build_;
};

template <typename T, typename A>
class ComputedFamily final : public CellDecl {
 public:
  using Build = std::function<T(Ref&, const A&)>;
  explicit ComputedFamily(Build build, Lifetime lifetime = Lifetime::autoDispose)
      : CellDecl(lifetime), build_(std::move(build)) {}

  // Each call wraps the argument anew, yet equal arguments reach the same cell: family(7) called
  // twice gives two objects with equal hashes, and CellKey compares them by value.
  CellHandle<T> operator()(A arg) const { return CellHandle<T>(CellKey{this, cells_detail::makeArg(std::move(arg))}); }
  std::shared_ptr<ElementBase> createElement(const std::shared_ptr<const FamilyArg>& arg) const override {
    return std::make_shared<ComputedElement<T>>(
        [build = build_, a = cells_detail::argOf<A>(arg)](Ref& ref) { return build(ref, a); });
  }

 private:
  Build build_;
};

// A cell whose value and operations are a Notifier subclass N.
template <typename N>
class NotifierCell : public CellDecl, public NotifierHandle<N> {
 public:
  using Factory = std::function<std::shared_ptr<N>()>;
  // The default factory needs N to be default constructible, but it is only instantiated where it
  // is used, so another N can be declared with a factory of its own.
  explicit NotifierCell(
      Lifetime lifetime = Lifetime::autoDispose, Factory factory = [] { return std::make_shared<N>(); })
      : CellDecl(lifetime), NotifierHandle<N>(CellKey{this, nullptr}), factory_(std::move(factory)) {}

  std::shared_ptr<ElementBase> createElement(const std::shared_ptr<const FamilyArg>&) const override {
    return std::make_shared<NotifierElement<N>>(factory_);
  }
  Override overrideWith(Factory factory) const {
    return Override{this, [factory](const auto&) { return std::make_shared<NotifierElement<N>>(factory); }};
  }

 private:
  Factory factory_;
};

template <typename N, typename A>
class NotifierFamily final : public CellDecl {
 public:
  using Factory = std::function<std::shared_ptr<N>(const A&)>;
  // By default the family argument goes to N's constructor, which is how a notifier learns which
  // member it serves.
  explicit NotifierFamily(
      Lifetime lifetime = Lifetime::autoDispose, Factory factory = [](const A& a) { return std::make_shared<N>(a); })
      : CellDecl(lifetime), factory_(std::move(factory)) {}

  NotifierHandle<N> operator()(A arg) const {
    return NotifierHandle<N>(CellKey{this, cells_detail::makeArg(std::move(arg))});
  }
  std::shared_ptr<ElementBase> createElement(const std::shared_ptr<const FamilyArg>& arg) const override {
    return std::make_shared<NotifierElement<N>>(
        [factory = factory_, a = cells_detail::argOf<A>(arg)] { return factory(a); });
  }

 private:
  Factory factory_;
};

// A plain value that can be set from outside: container.notifier(cell).set(v).
template <typename T>
class ValueCell final : public NotifierCell<ValueNotifier<T>> {
 public:
  explicit ValueCell(std::function<T(Ref&)> initial, Lifetime lifetime = Lifetime::autoDispose)
      : NotifierCell<ValueNotifier<T>>(lifetime, [initial] { return std::make_shared<ValueNotifier<T>>(initial); }) {}
  // Replaces only the initial value: the cell still gets a ValueNotifier, so it can be set
  // afterwards as usual.
  Override overrideWithValue(T value) const {
    return this->overrideWith([value] { return std::make_shared<ValueNotifier<T>>([value](Ref&) { return value; }); });
  }
};

// An asynchronous cell with operations (an AsyncNotifier subclass N); its value is LoadState<T>.
template <typename N>
class AsyncNotifierCell final : public CellDecl, public NotifierHandle<N> {
 public:
  using Factory = std::function<std::shared_ptr<N>()>;
  explicit AsyncNotifierCell(
      Lifetime lifetime = Lifetime::autoDispose, Factory factory = [] { return std::make_shared<N>(); })
      : CellDecl(lifetime), NotifierHandle<N>(CellKey{this, nullptr}), factory_(std::move(factory)) {}

  std::shared_ptr<ElementBase> createElement(const std::shared_ptr<const FamilyArg>&) const override {
    return std::make_shared<AsyncNotifierElement<N>>(factory_);
  }
  Override overrideWith(Factory factory) const {
    return Override{this, [factory](const auto&) { return std::make_shared<AsyncNotifierElement<N>>(factory); }};
  }

 private:
  Factory factory_;
};

template <typename N, typename A>
class AsyncNotifierFamily final : public CellDecl {
 public:
  using Factory = std::function<std::shared_ptr<N>(const A&)>;
  explicit AsyncNotifierFamily(
      Lifetime lifetime = Lifetime::autoDispose, Factory factory = [](const A& a) { return std::make_shared<N>(a); })
      : CellDecl(lifetime), factory_(std::move(factory)) {}

  NotifierHandle<N> operator()(A arg) const {
    return NotifierHandle<N>(CellKey{this, cells_detail::makeArg(std::move(arg))});
  }
  std::shared_ptr<ElementBase> createElement(const std::shared_ptr<const FamilyArg>& arg) const override {
    return std::make_shared<AsyncNotifierElement<N>>(
        [factory = factory_, a = cells_detail::argOf<A>(arg)] { return factory(a); });
  }
  // Replaces the build of the whole family, not of one member. The argument is unpacked for each
  // element, so members 3 and 5 both use the new factory, called with 3 and with 5.
  Override overrideWith(Factory factory) const {
    return Override{this, [factory](const std::shared_ptr<const FamilyArg>& arg) {
                      return std::make_shared<AsyncNotifierElement<N>>(
                          [factory, a = cells_detail::argOf<A>(arg)] { return factory(a); });
                    }};
  }

 private:
  Factory factory_;
};

// A value loaded asynchronously from other cells; its value is LoadState<T>.
template <typename T>
class AsyncComputedCell final : public CellDecl, public CellHandle<LoadState<T>> {
 public:
  using Build = std::function<QCoro::Task<T>(Ref&)>;
  explicit AsyncComputedCell(Build build, Lifetime lifetime = Lifetime::autoDispose)
      : CellDecl(lifetime), CellHandle<LoadState<T>>(CellKey{this, nullptr}), build_(std::move(build)) {}

  std::shared_ptr<ElementBase> createElement(const std::shared_ptr<const FamilyArg>&) const override {
    return std::make_shared<AsyncComputedElement<T>>(build_);
  }
  // The replacement still runs through AsyncElement, so the cell shows loading first even when the
  // new build returns at once.
  Override overrideWith(Build build) const {
    return Override{this, [build](const auto&) { return std::make_shared<AsyncComputedElement<T>>(build); }};
  }

 private:
  Build build_;
};

}  // namespace zolt
