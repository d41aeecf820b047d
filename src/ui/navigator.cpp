/*
 * Turns the current router's changes into signals for QML and passes navigation calls from QML and
 * C++ to that router. A push or pop alters no state here: the router does the work, and its
 * listener emits the page signal followed by locationChanged, which also refreshes canPop. When
 * the route table yields another router, follow moves the listener over and start announces the
 * new top page.
 */
#include "ui/navigator.h"

#include <QQmlEngine>

#include "navigation/route_table.h"
#include "ui/module_context.h"

namespace zolt {

namespace {
QString q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

Navigator::Navigator(Container& container, std::function<void()> leave, QObject* parent)
    : QObject(parent), container_(container), leave_(std::move(leave)) {
  routeTableSubscription_ = container_.listen<std::shared_ptr<Router>>(
      routeTable, [this](const std::shared_ptr<Router>*, const std::shared_ptr<Router>& next) { follow(next); });
  // router_ has to be set before the constructor ends, because the navigation methods use it
  // without a null test.
  follow(container_.read(routeTable));
}

Navigator::~Navigator() {
  // The listener captures this, and the shared router can outlive the navigator.
  if (router_) router_->removeListener(routerListener_);
}

Navigator* Navigator::create(QQmlEngine* qml, QJSEngine*) {
  auto* context = ModuleContext::of(qml);
  Navigator* navigator = context ? context->navigator() : nullptr;
  // Without this the QML engine would take the singleton as its own and delete it, though the
  // context still hands it out.
  if (navigator) QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
  return navigator;
}

void Navigator::follow(std::shared_ptr<Router> router) {
  if (router == router_) return;
  // A listener id belongs to the router that gave it, so it is removed before router_ and
  // routerListener_ are overwritten.
  if (router_) router_->removeListener(routerListener_);
  router_ = std::move(router);
  routerListener_ = router_->addListener([this](Router::Change change, const RoutePage* page) {
    const int key = static_cast<int>(page->key);
    switch (change) {
      case Router::Change::push: emit pagePushed(q(page->routeName), q(page->location), key); break;
      case Router::Change::pop: emit pagePopped(); break;
      case Router::Change::replace: emit pageReplaced(q(page->routeName), q(page->location), key); break;
    }
    emit locationChanged();
  });
  start();
}

void Navigator::start() {
  const RoutePage& top = router_->top();
  emit stackReset(q(top.routeName), q(top.location), static_cast<int>(top.key));
  emit locationChanged();
}

QString Navigator::currentLocation() const { return q(router_->currentLocation()); }
bool Navigator::canPop() const { return router_->canPop(); }

void Navigator::push(const QString& location) { router_->push(location.toStdString()); }
void Navigator::pushRoute(const QString& routeName) {
  for (const auto& route : routeDefinitions()) {
    // The first route of that name wins, and an unknown name does nothing.
    if (route.name == routeName.toStdString()) return router_->push(route.path);
  }
}
void Navigator::pop() { router_->pop(); }
void Navigator::pushReplacement(const QString& location) { router_->pushReplacement(location.toStdString()); }
void Navigator::push(const std::string& location, std::any extra) { router_->push(location, std::move(extra)); }
void Navigator::pushReplacement(const std::string& location, std::any extra) {
  router_->pushReplacement(location, std::move(extra));
}

void Navigator::back() {
  if (router_->canPop()) {
    router_->pop();
  } else {
    exitSDK();
  }
}

void Navigator::exitSDK() {
  if (leave_) leave_();
}

QUrl Navigator::pageUrl(const QString& routeName) const {
  return QUrl(QStringLiteral("qrc:/Zolt/") + q(pageOfRoute(routeName.toStdString())));
}

std::any Navigator::extraOf(int pageKey) const {
  for (const auto& page : router_->stack()) {
    if (page.key == static_cast<std::uint64_t>(pageKey)) return page.extra;
  }
  return {};
}

}  // namespace zolt
