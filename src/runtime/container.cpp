#include "runtime/container.h"

#include <algorithm>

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
    if (element->built_) element->rebuild(ElementBase::BuildReason::invalidated);
    flush();
  } else {
    element->dispose();
  }
}

void Container::markDirty(ElementBase* element) {
  if (parent_) return root().markDirty(element);
  if (element->dirty_ || element->disposed_) return;
  element->dirty_ = true;
  dirty_.push_back(element->weak_from_this());
}

void Container::flush() {
  if (parent_) return root().flush();
  if (flushing_ || buildDepth_ > 0) return;
  flushing_ = true;
  // Shallow elements first, so each rebuild sees its inputs already fresh (no glitches).
  while (!dirty_.empty()) {
    auto next = std::min_element(dirty_.begin(), dirty_.end(), [](const auto& a, const auto& b) {
      auto ea = a.lock(), eb = b.lock();
      const int da = ea ? ea->depth_ : -1, db = eb ? eb->depth_ : -1;
      return da < db;
    });
    auto element = next->lock();
    dirty_.erase(next);
    if (element && element->dirty_ && !element->disposed_)
      element->rebuild(ElementBase::BuildReason::dependencyChanged);
  }
  flushing_ = false;
}

void Container::beginBuild() {
  if (parent_) return root().beginBuild();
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
