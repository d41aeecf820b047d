#include "monkey.h"

#include <pthread.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <qcoro/qcorotimer.h>
#include <QAccessible>
#include <QQuickItem>
#include <QTimer>

#include "host_output.h"
#include "navigation/route_table.h"
#include "navigation/router.h"
#include "script_runner.h"
#include "usage_report_check.h"
#include "ui/navigator.h"

#if defined(__SANITIZE_ADDRESS__)
// A hang's SIGABRT (Monkey::watch) is reported like any other fatal signal, with the stack.
extern "C" const char* __asan_default_options() { return "handle_abort=1"; }
#endif

namespace zolt {

using namespace std::chrono_literals;

namespace {

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

QString accessibleName(QQuickItem* item) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

// A countdown at its end stands still until its screen moves on.
bool isFinished(const QString& time) {
  for (QChar c : time) {
    if (c.isDigit() && c != QLatin1Char('0')) return false;
  }
  return true;
}

}  // namespace

Monkey::Monkey(ScriptRunner& runner, Navigator* navigator, Json config, std::uint64_t seed, int steps, int hangMs)
    : runner_(runner),
      navigator_(navigator),
      config_(std::move(config)),
      seed_(seed),
      steps_(steps),
      hangMs_(hangMs),
      random_(seed) {}

Monkey::~Monkey() {
  if (watchdog_.joinable()) {
    watchdog_.request_stop();
    watchdog_.join();
  }
}

// Runs beside the UI thread: when the UI thread has not answered for hangMs, the run fails with a
// line that names the step, and ends at once (a hung UI thread cannot end it).
void Monkey::watch(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::this_thread::sleep_for(100ms);
    const std::int64_t silent = nowMs() - lastBeat_.load();
    std::int64_t longest = longestSilence_.load();
    while (silent > longest && !longestSilence_.compare_exchange_weak(longest, silent)) {
    }
    if (silent > hangMs_) {
      std::printf("{\"monkey\":%d,\"seed\":%llu,\"ok\":false,\"invariant\":\"the UI thread answers within %d ms\","
                  "\"silentMs\":%lld}\n",
                  step_, static_cast<unsigned long long>(seed_), hangMs_, static_cast<long long>(silent));
      std::fflush(stdout);
#if defined(__SANITIZE_ADDRESS__)
      // The sanitizer's handler prints where the UI thread stands (a hang seldom replays: its
      // timing is the clock's), then ends the process.
      pthread_kill(uiThread_, SIGABRT);
      std::this_thread::sleep_for(10s);
#endif
      std::_Exit(3);
    }
  }
}

Monkey::Json Monkey::configuration() {
  Json config = config_;
  Json shown = Json::object();
  const auto pick = [this](std::size_t count) { return static_cast<std::size_t>(random_() % count); };
  const int kind = static_cast<int>(pick(20));
  if (kind < 8) {
    shown["config"] = "same";
  } else if (kind < 12) {
    static const char* const users[] = {"demo-user", "user-without-prescriptions", "monkey-user"};
    config["userId"] = users[pick(3)];
    shown["config"] = "user";
    shown["userId"] = config["userId"];
  } else if (kind < 17) {
    static const char* const pages[] = {"directory", "assessments", "assessment", "prescriptions", "workout",
                                        "minis", "movement-health-dashboard", "health-score", "no-such-page"};
    config["startingPage"] = pages[pick(std::size(pages))];
    if (config["startingPage"] == "assessment") config["assessmentId"] = static_cast<int>(1 + pick(9));
    shown["config"] = "startingPage";
    shown["startingPage"] = config["startingPage"];
  } else {
    // Bad ones: the module refuses them and stays where it was.
    switch (pick(4)) {
      case 0: shown["config"] = "bad"; shown["raw"] = "{not json"; return Json{{"configRaw", "{not json"}, {"shown", shown}};
      case 1: shown["config"] = "bad"; shown["raw"] = 42; return Json{{"configRaw", 42}, {"shown", shown}};
      case 2: shown["config"] = "bad"; shown["raw"] = nullptr; return Json{{"configRaw", nullptr}, {"shown", shown}};
      default: shown["config"] = "bad"; shown["apiKey"] = 7; config["apiKey"] = 7; break;
    }
  }
  return Json{{"config", config}, {"shown", shown}};
}

QCoro::Task<std::pair<Monkey::Json, ScriptStep>> Monkey::draw() {
  const auto pick = [this](std::size_t count) { return static_cast<std::size_t>(random_() % count); };
  const int kind = static_cast<int>(pick(100));
  if (kind < 55) {
    // A shown, enabled control with an accessible name, as a person picks what to tap; a page
    // still loading is waited for, as a person waits for something to tap.
    const auto tappable = [this] {
      return runner_.driver().allShown([](QQuickItem* item) {
        return item->isEnabled() && WindowDriver::reactsToTaps(item) && !accessibleName(item).isEmpty();
      });
    };
    auto offered = runner_.driver().pollUntil([&] { return !tappable().empty(); }, kTapWaitMs);
    co_await offered;
    std::vector<QString> names;
    for (QQuickItem* item : tappable()) names.push_back(accessibleName(item));
    const bool twice = kind >= 45;
    const char* const verb = twice ? "doubleTap" : "tap";
    const std::size_t choice = pick(1 << 20);
    if (names.empty()) co_return {Json{{verb, nullptr}, {"missed", "nothing to tap"}}, WaitStep{0}};
    const std::string name = names[choice % names.size()].toStdString();
    const Json written = Json{{verb, name}, {"timeoutMs", 1000}};
    co_return {written, parseStep(written)};
  }
  if (kind < 67) co_return {Json{{"back", true}}, BackStep{}};
  if (kind < 75) {
    static const char* const away[] = {"inactive", "hidden", "suspended"};
    const Json written{{"appState", away[pick(3)]}};
    co_return {written, parseStep(written)};
  }
  if (kind < 90) {
    const Json written{{"wait", static_cast<int>(pick(2500))}};
    co_return {written, parseStep(written)};
  }
  Json config = configuration();
  Json shown = config["shown"];
  config.erase("shown");
  // The configuration is printed without the key.
  co_return {shown, parseStep(config)};
}

QQuickItem* Monkey::runningClock() const {
  WindowDriver& driver = runner_.driver();
  QQuickItem* clock =
      driver.findShown([](QQuickItem* item) { return item->objectName() == QLatin1String("timerTextLabel"); });
  if (!clock) return nullptr;
  // Paused: the control offers to play. Held: a dialog is open over the session.
  const bool paused = driver.findShown([](QQuickItem* item) {
    return item->isEnabled() && WindowDriver::reactsToTaps(item) && accessibleName(item) == QLatin1String("Play");
  });
  const bool dialog = driver.findShown([](QQuickItem* item) { return item->inherits("QQuickPopupItem"); });
  return paused || dialog ? nullptr : clock;
}

std::optional<std::string> Monkey::brokenInvariant() {
  if (reportProblem_) return reportProblem_;
  if (brokenClock_) return brokenClock_;
  WindowDriver& driver = runner_.driver();
  if (!driver.window()) return "the window is gone";
  // The page on top is a known route, or the not-found page.
  const std::string location = navigator_ ? navigator_->currentLocation().toStdString() : std::string();
  if (!Router::match(routeDefinitions(), location) &&
      !driver.findShown([](QQuickItem* item) { return item->objectName() == QLatin1String("notFoundPage"); })) {
    return "the page on top is " + location + ", neither a route nor the not-found page";
  }
  // Every open dialog offers a way out: a control in it that takes a tap.
  for (QQuickItem* dialog : driver.allShown([](QQuickItem* item) { return item->inherits("QQuickPopupItem"); })) {
    std::vector<QQuickItem*> pending{dialog};
    bool wayOut = false;
    while (!pending.empty() && !wayOut) {
      QQuickItem* item = pending.back();
      pending.pop_back();
      if (!WindowDriver::isShown(item)) continue;
      wayOut = item != dialog && item->isEnabled() && WindowDriver::reactsToTaps(item);
      for (QQuickItem* child : item->childItems()) pending.push_back(child);
    }
    if (!wayOut) return "a dialog on " + location + " has no control to leave it by";
  }
  return std::nullopt;
}

void Monkey::reportReceived(const Json& report) {
  ++reportsSinceClose_;
  if (auto problem = usageReportProblem(report); problem && !reportProblem_) reportProblem_ = std::move(problem);
}

void Monkey::closeRequested() {
  // Leaving sends exactly one usage report, before the close request.
  if (reportsSinceClose_ != 1 && !reportProblem_) {
    reportProblem_ = "leaving the module sent " + std::to_string(reportsSinceClose_) + " usage reports";
  }
  reportsSinceClose_ = 0;
}

QCoro::Task<bool> Monkey::run() {
  lastBeat_ = nowMs();
  QTimer beat;
  QObject::connect(&beat, &QTimer::timeout, [this] { lastBeat_ = nowMs(); });
  beat.start(100);
  uiThread_ = pthread_self();
  watchdog_ = std::jthread([this](std::stop_token stop) { watch(stop); });

  {
    Json first{{"config", config_}};
    // Tasks are named before they are awaited (g++ 12 destroys a temporary's arguments twice).
    auto starting = runner_.runStep(parseStep(first));
    co_await starting;
  }
  for (step_ = 1; step_ <= steps_; ++step_) {
    auto drawing = draw();
    auto [written, action] = co_await drawing;
    Json line = Json::object();
    line["monkey"] = step_;
    line["seed"] = seed_;
    line["do"] = written;
    // A guided session's clock on screen before a wait long enough for it to move.
    QPointer<QQuickItem> clock;
    QString clockBefore;
    // Watched through the wait, not only at its ends: a tap that lands late (a single tap waits
    // to see whether a second follows) may restart the clock, which then shows the same second.
    bool clockMoved = false;
    QTimer clockWatch;
    clockWatch.setInterval(50);
    QObject::connect(&clockWatch, &QTimer::timeout, [&] {
      if (clock && clock->property("text").toString() != clockBefore) clockMoved = true;
    });
    longestSilence_ = 0;
    if (const auto* wait = std::get_if<WaitStep>(&action); wait && wait->ms >= kClockWaitMs) {
      clock = runningClock();
      if (clock) {
        clockBefore = clock->property("text").toString();
        clockWatch.start();
      }
    }
    try {
      auto running = runner_.runStep(std::move(action));
      Json outcome = co_await running;
      clockWatch.stop();
      const std::int64_t silence = longestSilence_.load();
      if (silence >= kStallMs) line["uiSilentMs"] = silence;
      // The clock moves unless it is paused, held by a dialog, or gone with its screen. A UI thread
      // silent for a second or more stops it too: the session counts a stalled process as paused.
      if (clock && clock == runningClock() && !clockMoved && clock->property("text").toString() == clockBefore &&
          !isFinished(clockBefore) && silence < kStallMs) {
        line["clock"] = clockBefore.toStdString();
        brokenClock_ = "the session's clock stood at " + clockBefore.toStdString() + " while it ran";
      }
      if (outcome.contains("errorReply")) line["errorReply"] = outcome["errorReply"];
      // Coming back from the background is part of the same step: a phone reports both.
      if (written.contains("appState")) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(random_() % 2000));
        auto back = runner_.runStep(AppStateStep{AppState::active, "active"});
        co_await back;
      }
    } catch (const std::exception& e) {
      // A control that went away before the finger reached it is a miss, not a fault.
      line["missed"] = e.what();
    }
    // Invariants hold on a settled screen: a dialog mid-animation has its controls a moment later.
    co_await runner_.driver().settle(1000);
    line["route"] = navigator_ ? navigator_->currentLocation().toStdString() : std::string();
    const std::optional<std::string> broken = brokenInvariant();
    line["ok"] = !broken;
    if (broken) line["invariant"] = *broken;
    printLine(line);
    if (broken) co_return false;
  }
  watchdog_.request_stop();
  co_return true;
}

}  // namespace zolt
