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
  // A MouseArea keeps an `enabled` of its own, apart from the item's.
  if (!item()->isEnabled() || !item()->property("enabled").toBool()) {
    st.disabled = true;
    st.focusable = false;
  }
  return st;
}

QString ModuleItemAccessible::text(QAccessible::Text t) const {
  QString own = QAccessibleQuickItem::text(t);
  if (t != QAccessible::Name || !own.isEmpty() || role() != QAccessible::Dialog) return own;
  // A popup's own item stands for the popup in the tree; the popup holds the title.
  // The popup is the owner of its item's content; look there and above the item.
  QList<QObject*> owners;
  for (QObject* at = item(); at; at = at->parent()) owners.append(at);
  const QList<QQuickItem*> kids = item()->childItems();
  for (QQuickItem* kid : kids) {
    if (kid->parent()) owners.append(kid->parent());
  }
  for (QObject* owner : owners) {
    const QVariant title = owner->property("title");
    if (title.typeId() == QMetaType::QString && !title.toString().isEmpty()) return title.toString();
  }
  return own;
}

QVariant ModuleItemAccessible::maximumValue() const { return either(item(), "maximumValue", "to"); }

QVariant ModuleItemAccessible::minimumValue() const { return either(item(), "minimumValue", "from"); }

}  // namespace zolt
