#pragma once

#include <QObject>
#include <QPointer>

#include "theme/presentation/theme.h"
#include "ui/navigator.h"

class QQmlEngine;
class QJSEngine;

namespace zolt {

class Container;

// What the module's QML objects reach through their engine: the container and the services
// built by the composition root. Page models find it with ModuleContext::of(this).
class ModuleContext : public QObject {
  Q_OBJECT

 public:
  ModuleContext(Container& container, Theme* theme, Navigator* navigator, QObject* parent = nullptr);

  Container& container() const { return container_; }
  Theme* theme() const { return theme_; }
  Navigator* navigator() const { return navigator_; }

  // Makes this context the one of every object the engine creates, and gives the engine the
  // pictures of the media cache ("image://cached/...") when the container has a cache.
  void attachTo(QQmlEngine* engine);
  static ModuleContext* of(const QObject* qmlObject);
  static ModuleContext* of(const QQmlEngine* engine);

 private:
  Container& container_;
  QPointer<Theme> theme_;
  QPointer<Navigator> navigator_;
};

}  // namespace zolt
