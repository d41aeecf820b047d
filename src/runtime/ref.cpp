/*
 * Carries out a cell's requests on its element: checks that it is still alive, refuses loops, and
 * records each input in the order the build asks for it. That order lets a rebuild match its
 * inputs by position against the previous build's and keep subscriptions that did not change.
 */
#include "runtime/ref.h"

#include <algorithm>

#include "runtime/container.h"

namespace zolt {

bool Ref::mounted() const { return !element_->disposed_; }

BuildToken Ref::buildToken() const { return BuildToken(element_->weak_from_this(), element_->generation_); }

// Unlike buildToken(), this throws once the cell is disposed, because container() checks.
LateRef Ref::late() const { return LateRef(buildToken(), container()); }

void Ref::requireMounted() const {
  if (element_->disposed_) throw Exception("Cell used after it was disposed");
}

Container& Ref::container() const {
  requireMounted();
  return *element_->container_;
}

Scheduler& Ref::scheduler() const { return container().scheduler(); }

void Ref::requireNotBuilding(const ElementBase& target) const {
  if (target.building_) throwCellDependsOnItself();
}

// The building check precedes ensureFresh(), so a loop throws instead of entering a running build
// again.
void Ref::freshen(ElementBase& target) const {
  requireMounted();
  requireNotBuilding(target);
  target.ensureFresh();
}

void Ref::dependOn(const std::shared_ptr<ElementBase>& target, std::function<bool()> changed) {
  // The same input in the same place as in the previous build: keep its subscription. Depth and
  // loop checks hold already, as the subscription never went away.
  auto& previous = element_->previousDependencies_;
  // Inputs recorded so far give the position: the third one compares with previous[2].
  const std::size_t place = element_->dependencies_.size();
  if (place < previous.size() && previous[place].first == target && !previous[place].second->removed) {
    // The kept listener takes this build's callback in place of the last one's.
    previous[place].second->changed = std::move(changed);
    element_->dependencies_.push_back(std::move(previous[place]));
    // Emptied, not erased, so later positions still line up.
    previous[place] = {};
    return;
  }
  // Checked before subscribing, so a refused loop leaves no listener on target.
  if (!element_->raiseDepthAbove(*target)) throwCellDependsOnItself();
  auto listener = target->addListener(element_, std::move(changed), nullptr);
  element_->dependencies_.emplace_back(target, std::move(listener));
}

void Ref::ownSubscription(std::function<void()> remover) {
  element_->ownedSubscriptions_.push_back(std::move(remover));
}

void Ref::invalidateSelf() {
  requireMounted();
  element_->container_->invalidateKey(element_->key_);
}

void Ref::onDispose(std::function<void()> callback) {
  requireMounted();
  element_->onDispose_.push_back(std::move(callback));
}

void Ref::onCancel(std::function<void()> callback) {
  requireMounted();
  element_->onCancel_.push_back(std::move(callback));
}

}  // namespace zolt
