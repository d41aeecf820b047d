#pragma once

#include <QList>

class QQuickItem;
class QQuickWindow;

namespace zolt {

// The module's own view of the accessibility tree (Qt 6.4 lists hidden items and shows no
// disabled state): installs the interfaces below for the windows marked as the module's. Call
// `installModuleAccessibility` before such a window is shown; it is idempotent.
void installModuleAccessibility();
void markAsModuleWindow(QQuickWindow* window);

// Whether Qt Quick gives the item an interface (it has a role, and is not ignored).
bool takesPart(QQuickItem* item);
// The shown items that take part nearest below `item`, in tree order; a hidden item hides all
// below it.
QList<QQuickItem*> shownParts(QQuickItem* item);
// The last shown dialog below `item` in tree order (the one drawn on top), or null.
QQuickItem* topDialog(QQuickItem* item);

}  // namespace zolt
