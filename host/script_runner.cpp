/*
 * Reads a script line by line, plays each step against the live window and prints one result line
 * for it. run() parses a line just before running it, so a bad line stops the script after the
 * earlier steps have taken effect. runStep() picks the step() overload for the variant's type; the
 * overload returns the outcome's keys or throws, and run() turns a throw into the error line that
 * ends the script. Steps that look for something poll through the driver until it turns up or
 * their timeout passes.
 */
#include "script_runner.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include <qcoro/qcorotimer.h>
#include <QDir>
#include <QFileInfo>
#include <QQuickItem>

#include "host_output.h"
#include "platform/channel_value.h"
#include "platform/host_channel.h"
#include "platform/platform_exception.h"
#include "ui/navigator.h"

namespace zolt {

using namespace std::chrono_literals;

namespace {

// Carries a step's failure out of its coroutine: co_await rethrows it in run(), which catches it
// as a std::exception, like a BadStep from parsing, and prints its text as "error".
class StepFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts recursively, keeping the script's order of items and keys. The number's spelling
// decides its type: 1 becomes an integer, 1.0 a real.
ChannelValue toChannelValue(const nlohmann::ordered_json& json) {
  switch (json.type()) {
    case nlohmann::ordered_json::value_t::null: return ChannelValue::null();
    case nlohmann::ordered_json::value_t::boolean: return ChannelValue::boolean(json.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned: return ChannelValue::integer(json.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_float: return ChannelValue::real(json.get<double>());
    case nlohmann::ordered_json::value_t::string: return ChannelValue::string(json.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
      ChannelValue::List list;
      for (const auto& item : json) list.push_back(toChannelValue(item));
      return ChannelValue::list(std::move(list));
    }
    case nlohmann::ordered_json::value_t::object: {
      ChannelValue::Map map;
      for (const auto& [key, item] : json.items()) map.emplace_back(ChannelValue::string(key), toChannelValue(item));
      return ChannelValue::map(std::move(map));
    }
    default: return ChannelValue::null();
  }
}

Qt::ApplicationState qtState(AppState state) {
  switch (state) {
    case AppState::active: return Qt::ApplicationActive;
    case AppState::inactive: return Qt::ApplicationInactive;
    case AppState::hidden: return Qt::ApplicationHidden;
    case AppState::suspended: return Qt::ApplicationSuspended;
  }
  // The switch names every state and has no default, so only a value outside the enum gets here.
  return Qt::ApplicationActive;
}

// Names a target in error messages: a text stands bare, while {"name": "play"} reads "name play".
std::string describe(const StepTarget& target) {
  return target.by == StepTarget::By::text ? target.value : "name " + target.value;
}

}  // namespace

ScriptRunner::ScriptRunner(QQuickWindow* window, Navigator* navigator, HostChannel* host, QString screenshotDir,
                           std::function<void(Qt::ApplicationState)> setApplicationState)
    : driver_(window),
      navigator_(navigator),
      host_(host),
      screenshotDir_(std::move(screenshotDir)),
      setApplicationState_(std::move(setApplicationState)) {}

QCoro::Task<bool> ScriptRunner::run(std::vector<std::string> lines) {
  int index = 0;
  for (const auto& line : lines) {
    const auto start = line.find_first_not_of(" \t\r");
    // Skipped before the count goes up, so "step" counts steps and not file lines: after a comment
    // and a blank line, the first tap is step 1.
    if (start == std::string::npos || line[start] == '#') continue;
    ++index;
    Json result = Json::object();
    result["step"] = index;
    try {
      // Named before it is awaited: g++ 12 destroys a temporary task's arguments twice.
      auto running = runStep(parseStepLine(line));
      Json outcome = co_await running;
      result["ok"] = true;
      // ordered_json keeps insertion order, so the printed line reads "step", "ok", then the
      // outcome's own keys.
      for (auto& [key, value] : outcome.items()) result[key] = value;
      printLine(result);
    } catch (const std::exception& e) {
      result["ok"] = false;
      // The step number says which line failed; its content is not echoed (it may hold a key).
      result["error"] = e.what();
      printLine(result);
      co_return false;
    }
    // Looked at only after a step has passed and been printed: the step that made the module close
    // still gets its line, the remaining lines are dropped, and the script counts as passed.
    if (closed_) co_return true;
  }
  co_return true;
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::runStep(ScriptStep value) {
  // The held alternative is moved into step()'s by-value parameter, so the step's coroutine owns
  // its data while it is suspended. The task is named before the await for the reason given in
  // run().
  QCoro::Task<Json> running = std::visit([this](auto& one) { return step(std::move(one)); }, value);
  co_return co_await running;
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(ConfigStep config) {
  if (!host_) throw StepFailure("the host is the channel socket's peer: it sends the configuration");
  const ChannelValue value =
      config.raw ? toChannelValue(config.argument) : ChannelValue::string(config.argument.dump());
  Json outcome = Json::object();
  outcome[config.raw ? "configRaw" : "config"] = "sent";
  // An error reply is an answer, not a failure: it is recorded as "errorReply" and the step
  // passes, so a script can send a configuration meant to be refused and go on. Any other
  // exception fails the step.
  try {
    const ChannelValue reply = co_await host_->invokeMethod("getResult", value);
    outcome["reply"] = toJson(reply);
  } catch (const PlatformException& e) {
    outcome["errorReply"] = Json{{"code", e.code()}, {"message", e.message() ? Json(*e.message()) : Json(nullptr)}};
  }
  co_return outcome;
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(TapStep tap) {
  // A person taps a control that has come to rest: the same one, in the same place, as one poll
  // before (a list that is rebuilt or still moving as its text appears is not tapped yet), and
  // scrolls it into view first.
  QPointer<QQuickItem> previous;
  QPointF previousCenter;
  QPointF center;
  // Each refusing poll overwrites this, so a timeout reports what stood in the way last.
  std::string problem = "nothing to tap: ";
  const bool ready = co_await driver_.pollUntil(
      [&] {
        QQuickItem* item = driver_.findTapTarget(tap.target);
        if (!item) {
          problem = "nothing to tap: ";
          return false;
        }
        // Scrolling moves the control: it then has to come to rest again.
        WindowDriver::scrollIntoView(item);
        center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        // The first poll always ends here, since nothing precedes it, so the timeout must leave
        // room for two. With centers at y 300, 280 and 280 in successive polls, the third is the
        // first to pass. A QPointer clears itself when its item is destroyed, so a rebuilt control
        // counts as new even in the same place.
        if (item != previous || center != previousCenter) {
          previous = item;
          previousCenter = center;
          problem = "still moving, not tapped: ";
          return false;
        }
        // A press outside the window reaches nothing: wait for the control to come into reach.
        const QQuickWindow* window = driver_.window();
        if (!QRectF(0, 0, window->width(), window->height()).contains(center)) {
          problem = "out of reach to tap: ";
          return false;
        }
        return true;
      },
      tap.timeoutMs);
  if (!ready) throw StepFailure(problem + describe(tap.target));
  co_await driver_.tapAt(center, tap.twice);
  // Hands control back to the event loop, so that what the tap set off can begin before the next
  // step looks at the page.
  co_await QCoro::sleepFor(50ms);
  co_return Json{{tap.twice ? "doubleTap" : "tap", tap.target.written}};
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(WaitTextStep wait) {
  const QString text = QString::fromStdString(wait.text);
  // Unlike a tap, this does not scroll: a text outside the window or clipped by its list is not
  // found, and the step times out.
  const bool shown = co_await driver_.pollUntil(
      [&] { return driver_.findShown([&](QQuickItem* item) { return WindowDriver::hasText(item, text); }); },
      wait.timeoutMs);
  if (!shown) throw StepFailure("text not shown: " + wait.text);
  co_return Json{{"waitText", wait.text}};
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(ExpectNoTextStep expect) {
  const QString text = QString::fromStdString(expect.text);
  // Absence means something only once the page has drawn what it is going to draw.
  co_await driver_.settle(expect.timeoutMs);
  // One look, after the wait. settle() does not say whether the page came to rest, so a page that
  // never does is still judged as it stands at the timeout.
  if (driver_.findShown([&](QQuickItem* item) { return WindowDriver::hasText(item, text); })) {
    throw StepFailure("text is shown: " + expect.text);
  }
  co_return Json{{"expectNoText", expect.text}};
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(ExpectRouteStep expect) {
  const QString route = QString::fromStdString(expect.route);
  QString current;
  // Polled because navigation may still be under way. `current` lives outside the lambda so that a
  // failure can report the last location seen; without a navigator it is empty.
  const bool there = co_await driver_.pollUntil(
      [&] {
        current = navigator_ ? navigator_->currentLocation() : QString();
        return current == route;
      },
      expect.timeoutMs);
  if (!there) throw StepFailure("route is " + current.toStdString());
  co_return Json{{"expectRoute", expect.route}};
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(SlideStep slide) {
  QPointer<QQuickItem> slider;
  // The predicate stores what it finds in a QPointer, because the slider has to be followed across
  // the awaits below and may be destroyed during any of them.
  const bool found = co_await driver_.pollUntil(
      [&] { return (slider = driver_.findSlider(slide.target)) != nullptr; }, slide.timeoutMs);
  if (!found) throw StepFailure("no slider to slide: " + describe(slide.target));

  // Where the control puts a position: along the room its padding leaves, less the handle, as
  // the toolkit's slider maps a point to a position.
  const bool vertical = slider->property("orientation").toInt() == Qt::Vertical;
  auto* handle = qvariant_cast<QQuickItem*>(slider->property("handle"));
  const double handleSize = handle ? (vertical ? handle->height() : handle->width()) : 0.0;
  const double lead = slider->property(vertical ? "topPadding" : "leftPadding").toDouble();
  const double room = slider->property(vertical ? "availableHeight" : "availableWidth").toDouble() - handleSize;
  const double across = vertical ? slider->property("leftPadding").toDouble() + slider->property("availableWidth").toDouble() / 2
                                 : slider->property("topPadding").toDouble() + slider->property("availableHeight").toDouble() / 2;
  // For a horizontal slider with left padding 10, available width 220 and a handle 20 wide, room
  // is 200 and position 0.25 lands at 10 + 10 + 50 = 70. A vertical slider grows upwards, so the
  // same measures give 10 + 10 + 150 = 170 from the top.
  const auto pointAt = [&](double position) {
    const double along = lead + handleSize / 2 + (vertical ? 1.0 - position : position) * room;
    return slider->mapToScene(vertical ? QPointF(across, along) : QPointF(along, across));
  };
  // The finger lands on the handle where it is drawn, or at the current position without one.
  const QPointF start = handle ? handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2))
                               : pointAt(slider->property("position").toDouble());
  const QPointF end = pointAt(slide.to);
  // A move shorter than the drag threshold is not a drag: the finger first goes clearly away from
  // the handle, then to where it lets go.
  std::vector<QPointF> path;
  const QPointF span = end - start;
  if (std::abs(vertical ? span.y() : span.x()) < 24) {
    const double away = (vertical ? start.y() : start.x()) > (vertical ? slider->height() : slider->width()) / 2 ? -48 : 48;
    path.push_back(start + (vertical ? QPointF(0, away) : QPointF(away, 0)));
  }
  constexpr int kSteps = 8;
  const QPointF from = path.empty() ? start : path.back();
  // Eight even moves, the last one ending on the target: from x 100 to 180 they go 110, 120 and so
  // on up to 180. drag() lets go at the path's last point, so that point decides the final
  // position.
  for (int i = 1; i <= kSteps; ++i) path.push_back(from + (end - from) * (static_cast<double>(i) / kSteps));

  // The slider is also the guard: if it is destroyed midway, drag() stops moving but still
  // releases the button, and the check below fails the step.
  co_await driver_.drag(start, std::move(path), slider);
  if (!slider) throw StepFailure("the slider went away while sliding: " + describe(slide.target));
  co_await QCoro::sleepFor(50ms);
  Json outcome{{"slide", slide.target.written}, {"to", slide.to}};
  // Checked again because the slider may go during the pause; the step then passes without a
  // "value". "to" is a fraction of the track while "value" is in the slider's own units.
  if (slider) outcome["value"] = slider->property("value").toDouble();
  co_return outcome;
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(BackStep) {
  // Passes whether or not anything reacts to the key; a script checks the effect with a later step
  // such as expectRoute.
  driver_.back();
  co_await QCoro::sleepFor(50ms);
  co_return Json{{"back", true}};
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(WaitStep wait) {
  // Suspends only this coroutine, so the window keeps animating and handling events meanwhile.
  co_await QCoro::sleepFor(std::chrono::milliseconds(wait.ms));
  co_return Json{{"wait", wait.ms}};
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(AppStateStep appState) {
  // Calling an empty std::function would throw; without a callback the step passes and changes
  // nothing.
  if (setApplicationState_) setApplicationState_(qtState(appState.state));
  co_return Json{{"appState", appState.name}};
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::step(ScreenshotStep shot) {
  const QString file = QString::fromStdString(shot.file);
  // An absolute name, or any name when no directory is set, is used as given; otherwise "a.png"
  // goes into the screenshot directory. The outcome reports the absolute path either way.
  const QString path =
      QDir::isAbsolutePath(file) || screenshotDir_.isEmpty() ? file : QDir(screenshotDir_).filePath(file);
  if (!driver_.screenshot(path)) throw StepFailure("cannot write screenshot " + path.toStdString());
  co_return Json{{"screenshot", QFileInfo(path).absoluteFilePath().toStdString()}};
}

}  // namespace zolt
