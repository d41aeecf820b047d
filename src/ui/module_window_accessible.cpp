/*
 * Presents a module window to assistive technology as a flat list: its shown items, or the top
 * dialog alone. Child count, child access, index lookup and hit testing all go through shownRoots,
 * which walks the item tree afresh on each call, so an index holds only while the tree stays
 * unchanged. The window may be gone before its interface is, hence the null tests.
 */
#include "ui/module_window_accessible.h"

#include <QGuiApplication>
#include <QQuickItem>

#include "ui/accessible_tree.h"

namespace zolt {

ModuleWindowAccessible::ModuleWindowAccessible(QQuickWindow* window) : QAccessibleObject(window) {}

QQuickWindow* ModuleWindowAccessible::window() const { return static_cast<QQuickWindow*>(object()); }

QList<QQuickItem*> ModuleWindowAccessible::shownRoots() const {
  QList<QQuickItem*> roots;
  QQuickWindow* w = window();
  if (!w || !w->contentItem()) return roots;
  if (QQuickItem* dialog = topDialog(w->contentItem())) {
    roots.append(dialog);
    return roots;
  }
  return shownParts(w->contentItem());
}

QAccessibleInterface* ModuleWindowAccessible::parent() const {
  return QAccessible::queryAccessibleInterface(qApp);
}

QAccessibleInterface* ModuleWindowAccessible::child(int index) const {
  const QList<QQuickItem*> roots = shownRoots();
  if (index < 0 || index >= roots.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(roots.at(index));
}

int ModuleWindowAccessible::childCount() const { return static_cast<int>(shownRoots().size()); }

int ModuleWindowAccessible::indexOfChild(const QAccessibleInterface* iface) const {
  if (!iface) return -1;
  // An interface of something other than an item casts to null, which is never in the list, so the
  // answer is -1.
  return static_cast<int>(shownRoots().indexOf(qobject_cast<QQuickItem*>(iface->object())));
}

QAccessibleInterface* ModuleWindowAccessible::focusChild() const {
  QQuickWindow* w = window();
  QQuickItem* focused = w ? w->activeFocusItem() : nullptr;
  // The nearest item that takes part, at or above the focused one.
  while (focused && !takesPart(focused)) focused = focused->parentItem();
  return focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
}

QAccessibleInterface* ModuleWindowAccessible::childAt(int x, int y) const {
  const QList<QQuickItem*> roots = shownRoots();
  // Searched from the last root, because later siblings are painted over earlier ones at equal z;
  // where two overlap, the later one wins.
  for (auto it = roots.crbegin(); it != roots.crend(); ++it) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(*it);
    if (iface && iface->rect().contains(x, y)) return iface;
  }
  return nullptr;
}

QAccessible::Role ModuleWindowAccessible::role() const { return QAccessible::Window; }

QAccessible::State ModuleWindowAccessible::state() const {
  QAccessible::State st;
  QQuickWindow* w = window();
  if (w && w == QGuiApplication::focusWindow()) st.active = true;
  if (!w || !w->isVisible()) st.invisible = true;
  return st;
}

QRect ModuleWindowAccessible::rect() const {
  QQuickWindow* w = window();
  if (!w) return {};
  // Accessibility rectangles are in screen coordinates: a 400 × 800 window whose content starts at
  // (100, 50) gives (100, 50, 400, 800).
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString ModuleWindowAccessible::text(QAccessible::Text t) const {
  QQuickWindow* w = window();
  if (t == QAccessible::Name && w) return w->title();
  return {};
}

}  // namespace zolt
