#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

#include "support/module_fixture.h"

class QObject;
class QQuickItem;
class QQuickView;

namespace zolt {

class ModuleContext;
class Navigator;
class Theme;

// The module's QML in an offscreen 390x844 view, over the in-memory host and virtual time of
// ModuleFixture, with the Theme and Navigator singletons wired as the module wires them.
// Load a snippet that imports Zolt, find its items as the UI scripts do (by objectName, or by
// visible text or accessible name), and tap them at their centre.
class QmlFixture : public ModuleFixture {
 public:
  QmlFixture();
  ~QmlFixture();

  // Shows the snippet in place of the previous one; records a test failure and gives null when
  // it does not load.
  QQuickItem* load(const QByteArray& qml);
  // Destroys what load() showed.
  void unload();
  // Runs what is due now: Qt's posted events and the container's tasks.
  void settle();
  // Processes events until `done` holds, for work that finishes on another thread (image
  // loading); false if it never does.
  bool settleUntil(const std::function<bool()>& done);

  // The first visible item (topmost first) with this objectName; null when none.
  QQuickItem* byName(const QString& objectName) const;
  // The first visible item whose text or accessible name is this text; null when none.
  QQuickItem* byText(const QString& text) const;
  void tap(QQuickItem* item);
  void doubleTap(QQuickItem* item);

  QQuickView& view() const { return *view_; }
  Navigator& navigator() const { return *navigator_; }

 private:
  QQuickItem* find(const std::function<bool(QQuickItem*)>& matches) const;

  std::unique_ptr<Theme> theme_;
  std::unique_ptr<Navigator> navigator_;
  std::unique_ptr<ModuleContext> context_;
  std::unique_ptr<QQuickView> view_;
  std::unique_ptr<QObject> content_;
};

}  // namespace zolt
