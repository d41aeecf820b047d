#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace zolt {

// What screen readers see of one of the module's items: Qt Quick's own reading, less the hidden
// items below it, with a disabled control said to be disabled and a slider's range read from its
// `from` and `to`, and a popup named by its `title` (Qt 6.4 does none of these).
class ModuleItemAccessible : public QAccessibleQuickItem {
 public:
  explicit ModuleItemAccessible(QQuickItem* item);

  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* iface) const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
};

}  // namespace zolt
