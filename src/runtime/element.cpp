#include "runtime/element.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/container.h"

namespace zolt {

namespace {
void runAll(std::vector<std::function<void()>> callbacks) {
  for (auto& callback : callbacks) {
    try {
      callback();
    } catch (...) {
      // A failing clean-up must not stop the others.
    }
  }
}

// Kept out of line so the frames of a deep chain of first builds stay small.
[[noreturn]] __attribute__((noinline)) void throwDisposed() { throw Exception("Cell used after it was disposed"); }
}  // namespace

void throwCellDependsOnItself() { throw Exception("Cell depends on itself"); }

void ElementBase::ensureFresh() {
  if (disposed_) throwDisposed();
  if (building_) throwCellDependsOnItself();
  if (!built_) {
    rebuild(BuildReason::initial);
  } else if (dirty_) {
    rebuild(BuildReason::dependencyChanged);
  }
}

ElementBase::ListenerPtr ElementBase::addListener(ElementBase* dependent, std::function<bool()> changed,
                                                  std::function<void()> notify) {
  auto listener = std::make_shared<ElementListener>();
  listener->dependent = dependent;
  listener->changed = std::move(changed);
  listener->notify = std::move(notify);
  listeners_.push_back(listener);
  ++liveListeners_;
  return listener;
}

void ElementBase::removeListener(const ListenerPtr& listener) {
  if (disposed_ || !listener || listener->removed) return;
  listener->removed = true;
  --liveListeners_;
  if (listeners_.size() > 2 * liveListeners_ + 16) compactListeners();
  if (liveListeners_ > 0) return;
  runAll(std::move(onCancel_));
  onCancel_.clear();
  if (!keepAlive_) container_->scheduleDisposeCheck(this);
}

void ElementBase::compactListeners() {
  std::erase_if(listeners_, [](const ListenerPtr& l) { return l->removed; });
}

bool ElementBase::raiseDepthAbove(const ElementBase& input) {
  const int wanted = input.depth_ + 1;
  if (depth_ >= wanted) return true;
  const bool hasDependents = std::any_of(listeners_.begin(), listeners_.end(),
                                         [](const ListenerPtr& l) { return !l->removed && l->dependent; });
  if (!hasDependents) {
    depth_ = wanted;
    return true;
  }
  // Plan the raise first: reaching the input through the dependents means it already depends on
  // this element, and nothing may change then.
  std::unordered_map<ElementBase*, int> planned{{this, wanted}};
  std::vector<ElementBase*> pending{this};
  while (!pending.empty()) {
    ElementBase* element = pending.back();
    pending.pop_back();
    const int next = planned[element] + 1;
    for (const auto& listener : element->listeners_) {
      ElementBase* dependent = listener->removed ? nullptr : listener->dependent;
      if (!dependent) continue;
      if (dependent == &input) return false;
      const auto it = planned.find(dependent);
      const int current = it == planned.end() ? dependent->depth_ : std::max(dependent->depth_, it->second);
      if (current >= next) continue;
      planned[dependent] = next;
      pending.push_back(dependent);
    }
  }
  for (const auto& [element, depth] : planned) element->depth_ = std::max(element->depth_, depth);
  return true;
}

void ElementBase::notifyChanged() {
  if (disposed_ || !container_) return;
  Container& root = container_->root();
  bool heard = false;
  for (std::size_t i = 0, n = listeners_.size(); i < n; ++i) {
    const ElementListener& listener = *listeners_[i];
    if (listener.removed) continue;
    if (listener.dependent) {
      if (listener.changed()) root.markDirty(listener.dependent);
    } else if (listener.notify) {
      heard = true;
    }
  }
  if (heard) root.queueNotification(this);
  root.flush();
}

void ElementBase::rebuild(BuildReason reason) {
  if (disposed_) return;
  Container& root = container_->root();
  root.beginBuild();  // refuses a build nested too deep before anything changes
  auto self = shared_from_this();
  beginRebuild();
  // Whether the build succeeds or throws. The previous inputs are released after it, so inputs it
  // watched again never see a moment without a watcher; changes made during the build (an async
  // cell going to loading) reach the watchers at endBuild.
  const auto finish = [this, &root] {
    building_ = false;
    auto unused = std::exchange(previousDependencies_, {});
    releaseDependencies(unused);
    root.endBuild();
  };
  try {
    performBuild(reason);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

__attribute__((noinline)) void ElementBase::beginRebuild() {
  ++generation_;
  dirty_ = false;
  if (built_) runDisposeCallbacks();
  onCancel_.clear();
  runAll(std::move(ownedSubscriptions_));
  ownedSubscriptions_.clear();
  resetBuildState();
  built_ = true;
  building_ = true;
  previousDependencies_ = std::exchange(dependencies_, {});
}

void ElementBase::runDisposeCallbacks() {
  auto callbacks = std::exchange(onDispose_, {});
  runAll(std::move(callbacks));
}

void ElementBase::releaseDependencies(Dependencies& deps) {
  for (auto& [dependency, listener] : deps) {
    if (dependency) dependency->removeListener(listener);  // empty: taken back by the new build
  }
  deps.clear();
}

void ElementBase::dispose() {
  if (disposed_) return;
  auto self = shared_from_this();
  disposed_ = true;
  ++generation_;
  dirty_ = false;
  for (auto& listener : listeners_) listener->removed = true;
  listeners_.clear();
  liveListeners_ = 0;
  runDisposeCallbacks();
  onCancel_.clear();
  runAll(std::move(ownedSubscriptions_));
  ownedSubscriptions_.clear();
  releaseDependencies(dependencies_);
  Container* container = std::exchange(container_, nullptr);
  container->forget(this);
  // An operation or a listener may be running on this cell (a notifier method that disposed its
  // own cell through a listener): the element and its notifier stay valid until the loop turn
  // ends, even if the container goes first.
  container->scheduler().post([self] {});
}

bool BuildToken::current() const {
  const auto element = element_.lock();
  return element && !element->disposed() && element->generation() == generation_;
}

bool BuildToken::alive() const {
  const auto element = element_.lock();
  return element && !element->disposed();
}

}  // namespace zolt
