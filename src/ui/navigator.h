#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>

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
  // leave is the module's leaving use case (the close buttons, back on the first page).
  Navigator(Container& container, std::function<void()> leave, QObject* parent = nullptr);
  ~Navigator() override;
  static Navigator* create(QQmlEngine* qml, QJSEngine* js);

  QString currentLocation() const;
  bool canPop() const;

  Q_INVOKABLE void push(const QString& location);
  // Pushes a route without path parameters by its name in the route table.
  Q_INVOKABLE void pushRoute(const QString& routeName);
  Q_INVOKABLE void pop();
  Q_INVOKABLE void pushReplacement(const QString& location);
  // The frame's back rule: pop, or leave the module from its first page.
  Q_INVOKABLE void back();
  Q_INVOKABLE void exitSDK();
  // The page a route shows, for the page registry, which loads each page when first shown.
  Q_INVOKABLE QUrl pageUrl(const QString& routeName) const;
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
  std::function<void()> leave_;
  std::shared_ptr<Router> router_;
  std::uint64_t routerListener_ = 0;
  Subscription routeTableSubscription_;
};

}  // namespace zolt
