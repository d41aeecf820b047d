/*
 * Holds the one context pointer the calls here depend on: completion of the QML component sets it
 * through attach(), and the navigation methods fetch the navigator from it on each call and pass
 * the request on.
 */
#include "ui/page_model.h"

#include "ui/module_context.h"
#include "ui/navigator.h"

namespace zolt {

void PageModel::attach(ModuleContext& context) {
  // The first context wins, so attached() runs at most once even when a test attaches by hand and
  // the component completes later.
  if (context_) return;
  context_ = &context;
  attached();
}

Container& PageModel::container() const { return context_->container(); }

void PageModel::componentComplete() {
  if (auto* context = ModuleContext::of(this)) attach(*context);
}

Navigator* PageModel::navigator() const { return context_ ? context_->navigator() : nullptr; }

void PageModel::push(const std::string& location, std::any extra) const {
  if (Navigator* to = navigator()) to->push(location, std::move(extra));
}

void PageModel::replace(const std::string& location, std::any extra) const {
  if (Navigator* to = navigator()) to->pushReplacement(location, std::move(extra));
}

void PageModel::pop() const {
  if (Navigator* to = navigator()) to->pop();
}

void PageModel::leaveModule() const {
  if (Navigator* to = navigator()) to->exitSDK();
}

Router* PageModel::router() const {
  Navigator* to = navigator();
  return to ? &to->router() : nullptr;
}

}  // namespace zolt
