#include "ui/accessible_tree.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include "ui/module_item_accessible.h"
#include "ui/module_window_accessible.h"

namespace zolt {
namespace {

constexpr const char* kModuleWindow = "zoltModuleWindow";

bool inModuleWindow(const QQuickWindow* window) { return window && window->property(kModuleWindow).toBool(); }

QAccessibleInterface* moduleFactory(const QString& /*className*/, QObject* object) {
  // Answered at the object's own class, before Qt Quick's factory sees its base classes.
  if (auto* window = qobject_cast<QQuickWindow*>(object)) {
    return inModuleWindow(window) ? new ModuleWindowAccessible(window) : nullptr;
  }
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item || !takesPart(item)) return nullptr;
  // An item is often asked for before it is put in its window (a popup's, a loaded page's), and
  // its interface is kept from then on: only an item already in another window is not ours.
  if (item->window() && !inModuleWindow(item->window())) return nullptr;
  return new ModuleItemAccessible(item);
}

}  // namespace

void installModuleAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(moduleFactory);
    return true;
  }();
  (void)installed;
}

void markAsModuleWindow(QQuickWindow* window) { window->setProperty(kModuleWindow, true); }

bool takesPart(QQuickItem* item) { return item && QQuickItemPrivate::get(item)->isAccessible; }

QList<QQuickItem*> shownParts(QQuickItem* item) {
  QList<QQuickItem*> out;
  const QList<QQuickItem*> kids = item->childItems();
  for (QQuickItem* kid : kids) {
    if (!kid->isVisible()) continue;
    if (takesPart(kid)) {
      out.append(kid);
    } else {
      out.append(shownParts(kid));
    }
  }
  return out;
}

QQuickItem* topDialog(QQuickItem* item) {
  QQuickItem* found = nullptr;
  const QList<QQuickItem*> kids = item->childItems();
  for (QQuickItem* kid : kids) {
    if (!kid->isVisible()) continue;
    if (takesPart(kid)) {
      QVariant role = QQuickAccessibleAttached::property(kid, "role");
      if (role.toInt() == QAccessible::Dialog) found = kid;
    }
    if (QQuickItem* inner = topDialog(kid)) found = inner;
  }
  return found;
}

}  // namespace zolt
