#include "script_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_set>

#include <qcoro/qcorotimer.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QMouseEvent>
#include <QQuickItem>
#include <QTest>

#include "host_output.h"
#include "platform/channel_value.h"
#include "platform/host_channel.h"
#include "platform/platform_exception.h"
#include "ui/navigator.h"

namespace zolt {

using namespace std::chrono_literals;

namespace {

constexpr int kDefaultTimeoutMs = 5000;
// How long expectNoText waits at most for the page to settle before it looks anyway.
constexpr int kSettleTimeoutMs = 3000;
constexpr auto kPoll = 50ms;

class StepFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

bool isShown(QQuickItem* item) {
  if (!item->isVisible() || item->opacity() <= 0.0) return false;
  const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  const QQuickWindow* window = item->window();
  return window && box.intersects(QRectF(0, 0, window->width(), window->height()));
}

bool hasScrollingAncestor(QQuickItem* item) {
  for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
    if (up->inherits("QQuickFlickable")) return true;
  }
  return false;
}

bool isEnabledChain(QQuickItem* item) { return item->isEnabled(); }

// Whether this item says something is still on its way: the page stack changing pages, a loader
// loading, or a loading face (a running busy indicator, a shimmer) standing in for content.
bool isWaitingForSomething(QQuickItem* item) {
  if (item->inherits("QQuickStackView")) return item->property("busy").toBool();
  if (item->inherits("QQuickLoader")) return item->property("status").toInt() == 2;  // Loader.Loading
  if (item->inherits("QQuickBusyIndicator")) return item->property("running").toBool();
  return item->objectName() == QLatin1String("shimmer");
}

// A finite animation or a transition that is running (endless ones never settle: the loading
// faces that use them count as waiting instead).
bool isMoving(QObject* object) {
  if (object->inherits("QQuickTransition")) return object->property("running").toBool();
  if (object->inherits("QQuickAbstractAnimation")) {
    return object->property("running").toBool() && object->property("loops").toInt() > 0;
  }
  return false;
}

// What the window shows, as far as settling goes: whether something is still on its way, and a
// fingerprint of the shown items' places, sizes and opacities (behaviours animate without a
// running flag, so a settled page is also one whose layout stopped changing).
struct ScreenState {
  bool waiting = false;
  std::size_t layout = 0;
};

ScreenState screenState(QQuickItem* root) {
  ScreenState state;
  const auto mix = [&state](double value) {
    state.layout ^= std::hash<double>{}(value) + 0x9e3779b97f4a7c15ULL + (state.layout << 6) + (state.layout >> 2);
  };
  std::vector<QObject*> pending{root};
  std::unordered_set<QObject*> seen;
  while (!pending.empty()) {
    QObject* object = pending.back();
    pending.pop_back();
    if (!object || !seen.insert(object).second) continue;
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
      if (!item->isVisible() || item->opacity() <= 0.0) continue;
      const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
      for (double value : {box.x(), box.y(), box.width(), box.height(), item->opacity()}) mix(value);
      if (isWaitingForSomething(item)) state.waiting = true;
      for (QQuickItem* child : item->childItems()) pending.push_back(child);
    } else if (isMoving(object)) {
      state.waiting = true;
    }
    for (QObject* child : object->children()) pending.push_back(child);
  }
  return state;
}

// A text as a person sees it: with the capitalisation of the item's font applied.
QString shownText(QQuickItem* item, const QString& text) {
  const QVariant font = item->property("font");
  if (!font.isValid() || font.typeId() != QMetaType::QFont) return text;
  switch (font.value<QFont>().capitalization()) {
    case QFont::AllUppercase: return text.toUpper();
    case QFont::AllLowercase: return text.toLower();
    default: return text;
  }
}

// The application states a phone reports, by the names scripts use.
std::optional<Qt::ApplicationState> applicationStateNamed(const std::string& name) {
  if (name == "active") return Qt::ApplicationActive;
  if (name == "inactive") return Qt::ApplicationInactive;
  if (name == "hidden") return Qt::ApplicationHidden;
  if (name == "suspended") return Qt::ApplicationSuspended;
  return std::nullopt;
}

}  // namespace

ScriptRunner::ScriptRunner(QQuickWindow* window, Navigator* navigator, HostChannel* host, QString screenshotDir,
                           std::function<void(Qt::ApplicationState)> setApplicationState)
    : window_(window),
      navigator_(navigator),
      host_(host),
      screenshotDir_(std::move(screenshotDir)),
      setApplicationState_(std::move(setApplicationState)) {}

QCoro::Task<bool> ScriptRunner::run(std::vector<std::string> lines) {
  int index = 0;
  for (const auto& line : lines) {
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    ++index;
    Json step;
    Json result = Json::object();
    result["step"] = index;
    try {
      step = Json::parse(line);
      if (!step.is_object()) throw StepFailure("a step is a JSON object");
      Json outcome = co_await runStep(step);
      result["ok"] = true;
      for (auto& [key, value] : outcome.items()) result[key] = value;
      printLine(result);
    } catch (const std::exception& e) {
      result["ok"] = false;
      // The step number says which line failed; its content is not echoed (it may hold a key).
      result["error"] = e.what();
      printLine(result);
      co_return false;
    }
    if (closed_) co_return true;
  }
  co_return true;
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::runStep(const Json& step) {
  const int timeoutMs = step.value("timeoutMs", kDefaultTimeoutMs);
  if (step.contains("config")) co_return co_await sendConfiguration(step["config"], false);
  if (step.contains("configRaw")) co_return co_await sendConfiguration(step["configRaw"], true);
  if (step.contains("tap")) co_return co_await tap(step["tap"], timeoutMs, false);
  if (step.contains("doubleTap")) co_return co_await tap(step["doubleTap"], timeoutMs, true);
  if (step.contains("waitText")) {
    co_return co_await waitForText(QString::fromStdString(step["waitText"].get<std::string>()), timeoutMs);
  }
  if (step.contains("expectNoText")) {
    const QString text = QString::fromStdString(step["expectNoText"].get<std::string>());
    // Absence means something only once the page has drawn what it is going to draw.
    co_await waitUntilSettled(step.value("timeoutMs", kSettleTimeoutMs));
    if (findVisible([&](QQuickItem* item) { return hasText(item, text); })) {
      throw StepFailure("text is shown: " + text.toStdString());
    }
    co_return Json{{"expectNoText", text.toStdString()}};
  }
  if (step.contains("expectRoute")) {
    co_return co_await expectRoute(QString::fromStdString(step["expectRoute"].get<std::string>()),
                                   step.value("timeoutMs", 2000));
  }
  if (step.contains("slide")) {
    if (!step.contains("to") || !step["to"].is_number()) throw StepFailure("slide takes \"to\": a fraction");
    co_return co_await slide(step["slide"], step["to"].get<double>(), timeoutMs);
  }
  if (step.contains("back")) {
    QTest::keyClick(window_, Qt::Key_Escape);
    co_await QCoro::sleepFor(50ms);
    co_return Json{{"back", true}};
  }
  if (step.contains("wait")) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(step["wait"].get<int>()));
    co_return Json{{"wait", step["wait"]}};
  }
  if (step.contains("appState")) {
    const Json& name = step["appState"];
    const auto state = name.is_string() ? applicationStateNamed(name.get<std::string>()) : std::nullopt;
    if (!state) throw StepFailure(R"(appState is "active", "inactive", "hidden" or "suspended")");
    if (setApplicationState_) setApplicationState_(*state);
    co_return Json{{"appState", name}};
  }
  if (step.contains("screenshot")) co_return screenshot(QString::fromStdString(step["screenshot"].get<std::string>()));
  throw StepFailure("unknown step");
}

QCoro::Task<void> ScriptRunner::waitUntilSettled(int timeoutMs) {
  std::optional<std::size_t> previousLayout;
  for (int waited = 0; waited < timeoutMs; waited += int(kPoll.count())) {
    co_await QCoro::sleepFor(kPoll);
    if (!window_) co_return;
    const ScreenState now = screenState(window_->contentItem());
    if (!now.waiting && previousLayout == now.layout) co_return;
    previousLayout = now.waiting ? std::nullopt : std::optional(now.layout);
  }
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::sendConfiguration(const Json& argument, bool raw) {
  if (!host_) throw StepFailure("the host is the channel socket's peer: it sends the configuration");
  const ChannelValue value = raw ? toChannelValue(argument) : ChannelValue::string(argument.dump());
  Json outcome = Json::object();
  outcome[raw ? "configRaw" : "config"] = "sent";
  try {
    const ChannelValue reply = co_await host_->invokeMethod("getResult", value);
    outcome["reply"] = toJson(reply);
  } catch (const PlatformException& e) {
    outcome["errorReply"] = Json{{"code", e.code()}, {"message", e.message() ? Json(*e.message()) : Json(nullptr)}};
  }
  co_return outcome;
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::tap(const Json& target, int timeoutMs, bool twice) {
  std::function<bool(QQuickItem*)> matches;
  std::string description;
  if (target.is_string()) {
    const QString text = QString::fromStdString(target.get<std::string>());
    matches = [this, text](QQuickItem* item) { return isEnabledChain(item) && hasText(item, text); };
    description = target.get<std::string>();
  } else if (target.is_object() && target.contains("name")) {
    const QString name = QString::fromStdString(target["name"].get<std::string>());
    matches = [name](QQuickItem* item) { return isEnabledChain(item) && item->objectName() == name; };
    description = "name " + target["name"].get<std::string>();
  } else {
    throw StepFailure("a tap takes a text or {\"name\": objectName}");
  }
  // A person taps a control that has come to rest: the same one, in the same place, as one poll
  // before (a list that is rebuilt or still moving as its text appears is not tapped yet).
  QPointer<QQuickItem> previous;
  QPointF previousCenter;
  for (int waited = 0;; waited += 50) {
    if (QPointer<QQuickItem> item = findReachable(matches)) {
      // A person scrolls a control into view before tapping it.
      if (scrollIntoView(item)) co_await QCoro::sleepFor(50ms);
      if (!item) continue;
      const QPointF center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
      if (item != previous || center != previousCenter) {
        previous = item;
        previousCenter = center;
        if (waited >= timeoutMs) throw StepFailure("still moving, not tapped: " + description);
        co_await QCoro::sleepFor(50ms);
        continue;
      }
      // A press outside the window reaches nothing: wait for the control to come into reach.
      if (!QRectF(0, 0, window_->width(), window_->height()).contains(center)) {
        if (waited >= timeoutMs) throw StepFailure("out of reach to tap: " + description);
        co_await QCoro::sleepFor(50ms);
        continue;
      }
      QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, center.toPoint());
      // The second press follows well inside the platform's double-click interval.
      if (twice) QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, center.toPoint(), 30);
      co_await QCoro::sleepFor(50ms);
      co_return Json{{twice ? "doubleTap" : "tap", target}};
    }
    if (waited >= timeoutMs) throw StepFailure("nothing to tap: " + description);
    co_await QCoro::sleepFor(50ms);
  }
}

// Moves every scrolling ancestor of item (a Flickable, a ListView), innermost first, so that the
// whole item lies inside each of them: a tile in a horizontal row of a page that scrolls
// vertically needs both. Says whether anything moved.
bool ScriptRunner::scrollIntoView(QQuickItem* item) {
  bool moved = false;
  for (QQuickItem* flickable = item->parentItem(); flickable; flickable = flickable->parentItem()) {
    if (!flickable->inherits("QQuickFlickable")) continue;
    const QRectF rect = item->mapRectToItem(flickable, QRectF(0, 0, item->width(), item->height()));
    const auto along = [&](const char* content, const char* origin, const char* extent, double start, double end,
                           double size) {
      double shift = 0;
      if (end > size) shift = end - size;
      if (start - shift < 0) shift = start;
      if (shift == 0) return;
      const double lowest = flickable->property(origin).toDouble();
      const double highest = std::max(lowest, lowest + flickable->property(extent).toDouble() - size);
      const double current = flickable->property(content).toDouble();
      const double wanted = std::clamp(current + shift, lowest, highest);
      if (wanted == current) return;
      flickable->setProperty(content, wanted);
      moved = true;
    };
    along("contentY", "originY", "contentHeight", rect.top(), rect.bottom(), flickable->height());
    along("contentX", "originX", "contentWidth", rect.left(), rect.right(), flickable->width());
  }
  return moved;
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::slide(const Json& target, double fraction, int timeoutMs) {
  if (!(fraction >= 0.0 && fraction <= 1.0)) throw StepFailure("slide \"to\" is a fraction from 0.0 to 1.0");
  std::function<bool(QQuickItem*)> matches;
  std::string description;
  // A slider is what has a range and a position along it.
  const auto isSlider = [](QQuickItem* item) {
    return item->property("from").isValid() && item->property("to").isValid() && item->property("position").isValid();
  };
  if (target.is_string()) {
    const QString name = QString::fromStdString(target.get<std::string>());
    matches = [name, isSlider](QQuickItem* item) {
      if (!item->isEnabled() || !isSlider(item)) return false;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
      return accessible && accessible->text(QAccessible::Name) == name;
    };
    description = target.get<std::string>();
  } else if (target.is_object() && target.contains("name")) {
    const QString name = QString::fromStdString(target["name"].get<std::string>());
    matches = [name, isSlider](QQuickItem* item) {
      return item->isEnabled() && isSlider(item) && item->objectName() == name;
    };
    description = "name " + target["name"].get<std::string>();
  } else {
    throw StepFailure("slide takes an accessible name or {\"name\": objectName}");
  }
  QQuickItem* slider = nullptr;
  for (int waited = 0; !(slider = findVisible(matches)); waited += 50) {
    if (waited >= timeoutMs) throw StepFailure("no slider to slide: " + description);
    co_await QCoro::sleepFor(50ms);
  }
  QPointer<QQuickItem> guard(slider);

  // Where the control puts a position: along the room its padding leaves, less the handle, as
  // the toolkit's slider maps a point to a position.
  const bool vertical = slider->property("orientation").toInt() == Qt::Vertical;
  auto* handle = qvariant_cast<QQuickItem*>(slider->property("handle"));
  const double handleSize = handle ? (vertical ? handle->height() : handle->width()) : 0.0;
  const double lead = slider->property(vertical ? "topPadding" : "leftPadding").toDouble();
  const double room = slider->property(vertical ? "availableHeight" : "availableWidth").toDouble() - handleSize;
  const double across = vertical ? slider->property("leftPadding").toDouble() + slider->property("availableWidth").toDouble() / 2
                                 : slider->property("topPadding").toDouble() + slider->property("availableHeight").toDouble() / 2;
  const auto pointAt = [&](double position) {
    const double along = lead + handleSize / 2 + (vertical ? 1.0 - position : position) * room;
    return slider->mapToScene(vertical ? QPointF(across, along) : QPointF(along, across));
  };
  // The finger lands on the handle where it is drawn, or at the current position without one.
  const QPointF start = handle ? handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2))
                               : pointAt(slider->property("position").toDouble());
  const QPointF end = pointAt(fraction);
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
  for (int i = 1; i <= kSteps; ++i) path.push_back(from + (end - from) * (static_cast<double>(i) / kSteps));

  sendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
  co_await QCoro::sleepFor(20ms);
  for (const QPointF& point : path) {
    if (!guard) throw StepFailure("the slider went away while sliding: " + description);
    sendMouse(QEvent::MouseMove, point, Qt::LeftButton);
    co_await QCoro::sleepFor(16ms);
  }
  sendMouse(QEvent::MouseButtonRelease, end, Qt::NoButton);
  co_await QCoro::sleepFor(50ms);
  Json outcome{{"slide", target}, {"to", fraction}};
  if (guard) outcome["value"] = guard->property("value").toDouble();
  co_return outcome;
}

void ScriptRunner::sendMouse(QEvent::Type type, QPointF scenePoint, Qt::MouseButtons buttons) {
  if (!window_) throw StepFailure("the window is gone");
  const QPointF global = window_->mapToGlobal(scenePoint);
  // A move names no button of its own; a press or release names the one that changed.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, scenePoint, scenePoint, global, button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(window_, &event);
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::waitForText(const QString& text, int timeoutMs) {
  for (int waited = 0;; waited += 50) {
    if (findVisible([&](QQuickItem* item) { return hasText(item, text); })) {
      co_return Json{{"waitText", text.toStdString()}};
    }
    if (waited >= timeoutMs) throw StepFailure("text not shown: " + text.toStdString());
    co_await QCoro::sleepFor(50ms);
  }
}

QCoro::Task<ScriptRunner::Json> ScriptRunner::expectRoute(const QString& route, int timeoutMs) {
  for (int waited = 0;; waited += 50) {
    const QString current = navigator_ ? navigator_->currentLocation() : QString();
    if (current == route) co_return Json{{"expectRoute", route.toStdString()}};
    if (waited >= timeoutMs) throw StepFailure("route is " + current.toStdString());
    co_await QCoro::sleepFor(50ms);
  }
}

ScriptRunner::Json ScriptRunner::screenshot(const QString& file) {
  const QString path =
      QDir::isAbsolutePath(file) || screenshotDir_.isEmpty() ? file : QDir(screenshotDir_).filePath(file);
  const QFileInfo info(path);
  QDir().mkpath(info.absolutePath());
  if (!window_ || !window_->grabWindow().save(path)) throw StepFailure("cannot write screenshot " + path.toStdString());
  return Json{{"screenshot", info.absoluteFilePath().toStdString()}};
}

QQuickItem* ScriptRunner::findVisible(const std::function<bool(QQuickItem*)>& matches) const {
  return find([&](QQuickItem* item) { return isShown(item) && matches(item); });
}

// A control a person can scroll to: on screen, or off it inside something that scrolls.
QQuickItem* ScriptRunner::findReachable(const std::function<bool(QQuickItem*)>& matches) const {
  if (QQuickItem* shown = findVisible(matches)) return shown;
  return find([&](QQuickItem* item) { return hasScrollingAncestor(item) && matches(item); });
}

QQuickItem* ScriptRunner::find(const std::function<bool(QQuickItem*)>& matches) const {
  if (!window_) return nullptr;
  std::vector<QQuickItem*> pending{window_->contentItem()};
  // Later siblings draw on top: search them first so a tap goes to what the user sees.
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    if (!item || !item->isVisible() || item->opacity() <= 0.0) continue;
    if (matches(item)) return item;
    for (QQuickItem* child : item->childItems()) pending.push_back(child);
  }
  return nullptr;
}

bool ScriptRunner::hasText(QQuickItem* item, const QString& text) const {
  const QVariant own = item->property("text");
  if (own.isValid() && own.typeId() == QMetaType::QString && shownText(item, own.toString()) == text) return true;
  if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item)) {
    return accessible->text(QAccessible::Name) == text;
  }
  return false;
}

}  // namespace zolt
