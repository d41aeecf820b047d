#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

namespace zolt {

class HostChannel;
class Navigator;

// Runs a UI script (one JSON object per line) against the live window, printing one JSON line per
// step; stops at the first failing step.
class ScriptRunner {
 public:
  // `host` is null when another process is the host (--channel-socket): configuration steps
  // then fail. `setApplicationState` plays the phone's app going away and coming back (appState).
  ScriptRunner(QQuickWindow* window, Navigator* navigator, HostChannel* host, QString screenshotDir,
               std::function<void(Qt::ApplicationState)> setApplicationState);

  // True when every step passed (or the module closed its view, which ends the script).
  QCoro::Task<bool> run(std::vector<std::string> lines);
  void markClosed() { closed_ = true; }

 private:
  using Json = nlohmann::ordered_json;
  QCoro::Task<Json> runStep(const Json& step);
  QCoro::Task<Json> sendConfiguration(const Json& argument, bool raw);
  QCoro::Task<Json> tap(const Json& target, int timeoutMs, bool twice);
  QCoro::Task<Json> waitForText(const QString& text, int timeoutMs);
  QCoro::Task<Json> expectRoute(const QString& route, int timeoutMs);
  QCoro::Task<Json> slide(const Json& target, double fraction, int timeoutMs);
  bool scrollIntoView(QQuickItem* item);
  void sendMouse(QEvent::Type type, QPointF scenePoint, Qt::MouseButtons buttons);
  // Waits until the page has settled (nothing loading, changing pages or moving) or timeoutMs
  // has passed, whichever comes first.
  QCoro::Task<void> waitUntilSettled(int timeoutMs);
  Json screenshot(const QString& file);

  QQuickItem* findVisible(const std::function<bool(QQuickItem*)>& matches) const;
  QQuickItem* findReachable(const std::function<bool(QQuickItem*)>& matches) const;
  QQuickItem* find(const std::function<bool(QQuickItem*)>& matches) const;
  bool hasText(QQuickItem* item, const QString& text) const;

  QPointer<QQuickWindow> window_;
  QPointer<Navigator> navigator_;
  HostChannel* host_;
  QString screenshotDir_;
  std::function<void(Qt::ApplicationState)> setApplicationState_;
  bool closed_ = false;
};

}  // namespace zolt
