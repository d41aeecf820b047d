#include "runtime/element.h"

#include <algorithm>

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
}  // namespace

void ElementBase::ensureFresh() {
  if (disposed_) throw Exception("Cell used after it was disposed");
  if (building_) throw Exception("Cell depends on itself");
  if (!built_) {
    rebuild(BuildReason::initial);
  } else if (dirty_) {
    rebuild(BuildReason::dependencyChanged);
  }
}

std::uint64_t ElementBase::addListener(ElementBase* dependent, std::function<bool()> changed,
                                       std::function<void()> notify) {
  auto listener = std::make_shared<Listener>();
  listener->id = nextListenerId_++;
  listener->dependent = dependent;
  listener->changed = std::move(changed);
  listener->notify = std::move(notify);
  listeners_.push_back(listener);
  return listener->id;
}

void ElementBase::removeListener(std::uint64_t id) {
  if (disposed_) return;
  const auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l->id == id; });
  if (it == listeners_.end()) return;
  (*it)->removed = true;
  listeners_.erase(it);
  if (!listeners_.empty()) return;
  runAll(std::move(onCancel_));
  onCancel_.clear();
  if (!keepAlive_) container_->scheduleDisposeCheck(this);
}

void ElementBase::notifyChanged() {
  if (disposed_ || !container_) return;
  auto self = shared_from_this();
  const auto snapshot = listeners_;
  for (const auto& listener : snapshot) {
    if (!listener->removed && listener->dependent && listener->changed()) container_->markDirty(listener->dependent);
  }
  for (const auto& listener : snapshot) {
    if (listener->removed || !listener->notify) continue;
    try {
      listener->notify();
    } catch (...) {
      // One faulty listener must not keep the others from hearing of the change.
    }
  }
  container_->flush();
}

void ElementBase::rebuild(BuildReason reason) {
  if (disposed_) return;
  auto self = shared_from_this();
  ++generation_;
  dirty_ = false;
  if (built_) runDisposeCallbacks();
  onCancel_.clear();
  runAll(std::move(ownedSubscriptions_));
  ownedSubscriptions_.clear();
  resetBuildState();
  auto previousDependencies = std::exchange(dependencies_, {});
  depth_ = 0;
  built_ = true;
  building_ = true;
  container_->beginBuild();
  try {
    performBuild(reason);
  } catch (...) {
    building_ = false;
    container_->endBuild();
    throw;
  }
  building_ = false;
  // Released after the build, so inputs it watched again never see a moment without a watcher.
  releaseDependencies(previousDependencies);
  // Changes made during the build (an async cell going to loading) reach the watchers now.
  container_->endBuild();
}

void ElementBase::runDisposeCallbacks() {
  auto callbacks = std::exchange(onDispose_, {});
  runAll(std::move(callbacks));
}

void ElementBase::releaseDependencies(std::vector<std::pair<std::shared_ptr<ElementBase>, std::uint64_t>>& deps) {
  for (auto& [dependency, id] : deps) dependency->removeListener(id);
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
  runDisposeCallbacks();
  onCancel_.clear();
  runAll(std::move(ownedSubscriptions_));
  ownedSubscriptions_.clear();
  releaseDependencies(dependencies_);
  container_->forget(this);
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
