#include "ui/module_item_accessible.h"

#include <QQuickItem>

#include "ui/accessible_tree.h"

namespace zolt {
namespace {

// A property of the item, or of the name used when the first is not there.
QVariant either(const QObject* object, const char* name, const char* fallback) {
  const QVariant value = object->property(name);
  return value.isValid() ? value : object->property(fallback);
}

}  // namespace

ModuleItemAccessible::ModuleItemAccessible(QQuickItem* item) : QAccessibleQuickItem(item) {}

QAccessibleInterface* ModuleItemAccessible::child(int index) const {
  const QList<QQuickItem*> parts = shownParts(item());
  if (index < 0 || index >= parts.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(parts.at(index));
}

int ModuleItemAccessible::childCount() const { return static_cast<int>(shownParts(item()).size()); }

int ModuleItemAccessible::indexOfChild(const QAccessibleInterface* iface) const {
  if (!iface) return -1;
  return static_cast<int>(shownParts(item()).indexOf(qobject_cast<QQuickItem*>(iface->object())));
}

QAccessible::State ModuleItemAccessible::state() const {
  QAccessible::State st = QAccessibleQuickItem::state();
  if (!item()->isEnabled()) {
    st.disabled = true;
    st.focusable = false;
  }
  return st;
}

QVariant ModuleItemAccessible::maximumValue() const { return either(item(), "maximumValue", "to"); }

QVariant ModuleItemAccessible::minimumValue() const { return either(item(), "minimumValue", "from"); }

}  // namespace zolt
