#include "runtime/container.h"

#include <string>

namespace zolt {

Container::Container(Scheduler& scheduler, std::vector<Override> overrides, Container* parent)
    : scheduler_(scheduler), parent_(parent) {
  for (auto& override : overrides) overrides_[override.decl] = std::move(override);
}

Container::~Container() {
  lifeToken_.reset();
  // Dispose everything; builds still running keep their element alive and see it disposed.
  std::vector<std::shared_ptr<ElementBase>> all;
  all.reserve(elements_.size());
  for (auto& [key, element] : elements_) all.push_back(element);
  for (auto& element : all) element->dispose();
  elements_.clear();
}

ElementBase* Container::findElement(const CellKey& key) const {
  if (const auto it = elements_.find(key); it != elements_.end()) return it->second.get();
  if (!overrides_.contains(key.decl) && parent_) return parent_->findElement(key);
  return nullptr;
}

std::shared_ptr<ElementBase> Container::elementFor(const CellKey& key) {
  if (const auto it = elements_.find(key); it != elements_.end()) return it->second;
  const auto override = overrides_.find(key.decl);
  if (override == overrides_.end() && parent_) return parent_->elementFor(key);
  auto element = override != overrides_.end() ? override->second.create(key.arg) : key.decl->createElement(key.arg);
  element->container_ = this;
  element->key_ = key;
  element->keepAlive_ = key.decl->lifetime() == Lifetime::keepAlive;
  elements_.emplace(key, element);
  // Read once and never watched: gone at the end of this turn.
  if (!element->keepAlive_) scheduleDisposeCheck(element.get());
  return element;
}

void Container::invalidateKey(const CellKey& key) {
  ElementBase* element = findElement(key);
  if (!element) return;
  if (element->listenerCount() > 0) {
    // The rebuild ends with a flush of its own.
    if (element->built_) element->rebuild(ElementBase::BuildReason::invalidated);
  } else {
    element->dispose();
  }
}

void Container::markDirty(ElementBase* element) {
  if (parent_) return root().markDirty(element);
  if (element->dirty_ || element->disposed_) return;
  element->dirty_ = true;
  dirty_.push(DirtyEntry{element->depth_, dirtyOrder_++, element->weak_from_this()});
}

void Container::queueNotification(ElementBase* element) {
  if (parent_) return root().queueNotification(element);
  if (element->notifyQueued_ || element->disposed_) return;
  element->notifyQueued_ = true;
  changed_.push_back(element->weak_from_this());
}

void Container::flush() {
  if (parent_) return root().flush();
  if (propagating_ || buildDepth_ > 0) return;
  // Listeners may destroy this container (a page closing itself): after each call out, stop
  // without touching a member if it is gone.
  const std::weak_ptr<int> alive = lifeToken_;
  std::vector<std::shared_ptr<ElementListener>> hearing;  // listeners of the cell being reported
  std::size_t next = 0;
  for (;;) {
    // First the whole propagation, shallow elements first, so each rebuild sees its inputs
    // already fresh (no glitches)...
    if (!dirty_.empty()) {
      propagating_ = true;
      while (!dirty_.empty()) {
        DirtyEntry entry = dirty_.top();
        dirty_.pop();
        auto element = entry.element.lock();
        if (!element || !element->dirty_ || element->disposed_) continue;
        if (element->depth_ > entry.depth) {
          entry.depth = element->depth_;
          dirty_.push(std::move(entry));
          continue;
        }
        try {
          element->rebuild(ElementBase::BuildReason::dependencyChanged);
        } catch (...) {
          // A build's own failure is stored in the cell; nothing here reaches the event loop.
        }
        if (alive.expired()) return;
      }
      propagating_ = false;
    }
    // ...then one listener at a time, in the order the cells changed. A change a listener makes
    // is handled completely (propagated, its own listeners told) before it returns, as when an
    // operation is called from outside.
    if (next < hearing.size()) {
      const auto listener = hearing[next++];
      if (listener->removed) continue;
      try {
        listener->notify();
      } catch (...) {
        // One faulty listener must not keep the others from hearing of the change.
      }
      if (alive.expired()) return;
      continue;
    }
    hearing.clear();
    next = 0;
    if (changed_.empty()) break;
    const auto element = changed_.front().lock();
    changed_.pop_front();
    if (!element) continue;
    element->notifyQueued_ = false;
    if (element->disposed_) continue;
    for (const auto& listener : element->listeners_) {
      if (!listener->removed && !listener->dependent && listener->notify) hearing.push_back(listener);
    }
  }
}

void Container::beginBuild() {
  if (parent_) return root().beginBuild();
  if (buildDepth_ >= kMaxBuildNesting) {
    throw Exception("Cells nested more than " + std::to_string(kMaxBuildNesting) + " builds deep");
  }
  ++buildDepth_;
}

void Container::endBuild() {
  if (parent_) return root().endBuild();
  if (--buildDepth_ == 0) flush();
}

void Container::scheduleDisposeCheck(ElementBase* element) {
  std::weak_ptr<int> alive = lifeToken_;
  std::weak_ptr<ElementBase> weak = element->weak_from_this();
  scheduler_.post([alive, weak] {
    if (alive.expired()) return;
    auto target = weak.lock();
    if (target && !target->disposed_ && target->listenerCount() == 0 && !target->keepAlive_) target->dispose();
  });
}

void Container::forget(ElementBase* element) {
  const auto it = elements_.find(element->key_);
  if (it != elements_.end() && it->second.get() == element) elements_.erase(it);
}

}  // namespace zolt
