#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>

#include <any>
#include <string>

namespace zolt {

class Container;
class ModuleContext;
class Navigator;
class Router;

// Base of the page and dialog models: created by their QML page, they reach the module through
// the engine once the page is complete (attached()), and release their subscriptions when the
// page goes away, which is what disposes the cells only that page watched.
class PageModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ANONYMOUS

 public:
  explicit PageModel(QObject* parent = nullptr) : QObject(parent) {}

  // For tests: attach to a context without a QML engine.
  void attach(ModuleContext& context);

 protected:
  virtual void attached() {}
  ModuleContext& context() const { return *context_; }
  Container& container() const;
  bool isAttached() const { return context_ != nullptr; }

  // Where a page goes next. Before the page is attached, or in a module without a navigator (a
  // page model under test), they do nothing.
  void push(const std::string& location, std::any extra = {}) const;
  void replace(const std::string& location, std::any extra = {}) const;
  void pop() const;
  void leaveModule() const;
  // The route stack, for a page that reads its route's parameters; null where there is none.
  Router* router() const;

 private:
  void classBegin() override {}
  void componentComplete() override;
  Navigator* navigator() const;

  ModuleContext* context_ = nullptr;
};

}  // namespace zolt
