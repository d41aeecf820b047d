#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <QPointer>

class QQuickItem;

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "script_step.h"

namespace zolt {

class Navigator;
class ScriptRunner;

// zolt-host --monkey: random journeys from a configuration. Each step is one of: tap a shown,
// enabled control by its accessible name; double tap one; the back key; the app going to the
// background and back; a short wait; a new configuration (sometimes a bad one, another user or
// another starting page). It prints one JSON line per step; the same seed draws the same choices,
// so a failing seed replays. After every step it checks what must always hold and stops at the
// first broken invariant.
class Monkey {
 public:
  using Json = nlohmann::ordered_json;

  // `config` is the configuration the run starts from. `hangMs` is how long the UI thread may go
  // without answering before the run fails (a hang).
  Monkey(ScriptRunner& runner, Navigator* navigator, Json config, std::uint64_t seed, int steps, int hangMs);
  ~Monkey();

  // True when every step kept every invariant.
  QCoro::Task<bool> run();

  // The module's usage report and close request, as the host receives them.
  void reportReceived(const Json& report);
  void closeRequested();

 private:
  // The next action, drawn from the seed and what the screen offers. The kind of action is the
  // seed's alone: a tap waits for the page to offer a control, and taps nothing if it never does.
  QCoro::Task<std::pair<Json, ScriptStep>> draw();
  Json configuration();
  // The first broken invariant's description; nullopt when all hold.
  std::optional<std::string> brokenInvariant();
  // The countdown of a guided session that should be moving now (not paused, no dialog over it).
  QQuickItem* runningClock() const;
  static constexpr int kClockWaitMs = 1200;
  // How long a tap waits for a loading page to offer a control.
  static constexpr int kTapWaitMs = 5000;
  void watch(std::stop_token stop);

  ScriptRunner& runner_;
  QPointer<Navigator> navigator_;
  Json config_;
  std::uint64_t seed_;
  int steps_;
  int hangMs_;
  std::mt19937_64 random_;

  // Leaving the module: one usage report, then the close request.
  int reportsSinceClose_ = 0;
  std::optional<std::string> reportProblem_;
  std::optional<std::string> brokenClock_;

  int step_ = 0;
  std::atomic<std::int64_t> lastBeat_{0};
  // The UI thread's longest silence during the current step (the watchdog measures it).
  std::atomic<std::int64_t> longestSilence_{0};
  // A silence this long makes the session's clock count the time as paused.
  static constexpr std::int64_t kStallMs = 1000;
  pthread_t uiThread_{};
  std::jthread watchdog_;
};

}  // namespace zolt
