#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "script_step.h"
#include "window_driver.h"

namespace zolt {

class HostChannel;
class Navigator;

// Runs a UI script (one JSON object per line) against the live window, printing one JSON line per
// step; stops at the first failing step.
class ScriptRunner {
 public:
  using Json = nlohmann::ordered_json;

  // `host` is null when another process is the host (--channel-socket): configuration steps
  // then fail. `setApplicationState` plays the phone's app going away and coming back (appState).
  ScriptRunner(QQuickWindow* window, Navigator* navigator, HostChannel* host, QString screenshotDir,
               std::function<void(Qt::ApplicationState)> setApplicationState);

  // True when every step passed (or the module closed its view, which ends the script).
  QCoro::Task<bool> run(std::vector<std::string> lines);
  // Runs one step and gives its outcome (the keys after "step" and "ok"); throws
  // std::runtime_error when the step fails.
  QCoro::Task<Json> runStep(ScriptStep step);
  void markClosed() { closed_ = true; }
  bool closed() const { return closed_; }
  WindowDriver& driver() { return driver_; }

 private:
  QCoro::Task<Json> step(ConfigStep step);
  QCoro::Task<Json> step(TapStep step);
  QCoro::Task<Json> step(WaitTextStep step);
  QCoro::Task<Json> step(ExpectNoTextStep step);
  QCoro::Task<Json> step(ExpectRouteStep step);
  QCoro::Task<Json> step(SlideStep step);
  QCoro::Task<Json> step(BackStep step);
  QCoro::Task<Json> step(WaitStep step);
  QCoro::Task<Json> step(AppStateStep step);
  QCoro::Task<Json> step(ScreenshotStep step);

  WindowDriver driver_;
  QPointer<Navigator> navigator_;
  HostChannel* host_;
  QString screenshotDir_;
  std::function<void(Qt::ApplicationState)> setApplicationState_;
  bool closed_ = false;
};

}  // namespace zolt
