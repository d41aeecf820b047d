#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "navigation/router.h"
#include "runtime/subscription.h"

class QQmlEngine;
class QJSEngine;

namespace zolt {

class Container;

// The page stack as QML sees it: mirrors the current router of the route table (a new router
// resets the stack) and offers the navigation the pages use.
class Navigator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY locationChanged)
  Q_PROPERTY(bool canPop READ canPop NOTIFY locationChanged)

 public:
  explicit Navigator(Container& container, QObject* parent = nullptr);
  ~Navigator() override;
  static Navigator* create(QQmlEngine* qml, QJSEngine* js);

  QString currentLocation() const;
  bool canPop() const;

  Q_INVOKABLE void push(const QString& location);
  Q_INVOKABLE void pop();
  Q_INVOKABLE void pushReplacement(const QString& location);
  // The frame's back rule: pop, or leave the module from its first page.
  Q_INVOKABLE void back();
  Q_INVOKABLE void exitSDK();
  // Announces the current stack (stackReset) so a freshly loaded view can show it.
  Q_INVOKABLE void start();

  void push(const std::string& location, std::any extra);
  void pushReplacement(const std::string& location, std::any extra);
  // The extra value a page was pushed with (empty when none or when the page is gone).
  std::any extraOf(int pageKey) const;
  Router& router() const { return *router_; }

 signals:
  void stackReset(const QString& routeName, const QString& location, int pageKey);
  void pagePushed(const QString& routeName, const QString& location, int pageKey);
  void pagePopped();
  void pageReplaced(const QString& routeName, const QString& location, int pageKey);
  void locationChanged();

 private:
  void follow(std::shared_ptr<Router> router);

  Container& container_;
  std::shared_ptr<Router> router_;
  std::uint64_t routerListener_ = 0;
  Subscription routeTableSubscription_;
};

}  // namespace zolt
