#pragma once

#include <QAccessibleObject>
#include <QList>
#include <QPointer>
#include <QQuickWindow>

namespace zolt {

// What screen readers see of the module's window. Qt Quick's own window lists every item that
// takes part in accessibility, hidden or not: the pages under the top one (kept alive by the page
// stack) and the page behind an open dialog would be read and walked as if they were there. This
// one lists only items that are shown, and while a dialog is open only that dialog, so a screen
// reader stays inside it as a finger does.
class ModuleWindowAccessible : public QAccessibleObject {
 public:
  explicit ModuleWindowAccessible(QQuickWindow* window);

  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* iface) const override;
  QAccessibleInterface* focusChild() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QRect rect() const override;
  QString text(QAccessible::Text t) const override;

 private:
  QQuickWindow* window() const;
  // The shown items that take part in accessibility nearest to the root, in reading order; the
  // topmost open dialog alone when there is one.
  QList<QQuickItem*> shownRoots() const;
};

}  // namespace zolt
