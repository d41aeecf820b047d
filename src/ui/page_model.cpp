#include "ui/page_model.h"

#include "ui/module_context.h"

namespace zolt {

void PageModel::attach(ModuleContext& context) {
  if (context_) return;
  context_ = &context;
  attached();
}

Container& PageModel::container() const { return context_->container(); }

void PageModel::componentComplete() {
  if (auto* context = ModuleContext::of(this)) attach(*context);
}

}  // namespace zolt
