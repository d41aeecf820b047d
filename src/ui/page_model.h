#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>

namespace zolt {

class Container;
class ModuleContext;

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

 private:
  void classBegin() override {}
  void componentComplete() override;

  ModuleContext* context_ = nullptr;
};

}  // namespace zolt
