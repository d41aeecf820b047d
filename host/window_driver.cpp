#include "window_driver.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_set>

#include <qcoro/qcorotimer.h>
#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStyleHints>
#include <QTest>

namespace zolt {

using namespace std::chrono_literals;

namespace {

constexpr int kPollMs = 50;

bool hasScrollingAncestor(QQuickItem* item) {
  for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
    if (up->inherits("QQuickFlickable")) return true;
  }
  return false;
}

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

bool isSlider(QQuickItem* item) {
  return item->property("from").isValid() && item->property("to").isValid() && item->property("position").isValid();
}

QString accessibleName(QQuickItem* item) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

}  // namespace

WindowDriver::WindowDriver(QQuickWindow* window) : window_(window) {
  clock_.start();
  // Event times go on from those QTest gave before (a test may click, then drive): an earlier
  // time would join the last press into a double click.
  lastTimestamp_ = skew_ = QTest::lastMouseTimestamp;
}

bool WindowDriver::isShown(QQuickItem* item) {
  if (!item->isVisible() || item->opacity() <= 0.0) return false;
  const QQuickWindow* window = item->window();
  if (!window) return false;
  QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  box &= QRectF(0, 0, window->width(), window->height());
  // A clipping ancestor hides what lies outside it: a section folded to no height, a list's rows
  // scrolled past its edge.
  for (const QQuickItem* above = item->parentItem(); above && !box.isEmpty(); above = above->parentItem()) {
    if (above->clip()) box &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
  }
  return !box.isEmpty();
}

bool WindowDriver::hasText(QQuickItem* item, const QString& text) {
  const QVariant own = item->property("text");
  if (own.isValid() && own.typeId() == QMetaType::QString && shownText(item, own.toString()) == text) return true;
  if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item)) {
    return accessible->text(QAccessible::Name) == text;
  }
  return false;
}

bool WindowDriver::reactsToTaps(QQuickItem* item) {
  // Not every item that takes a press: a Text takes them for its links.
  if (item->inherits("QQuickMouseArea") || item->inherits("QQuickAbstractButton")) return true;
  for (QObject* child : item->children()) {
    if (child->inherits("QQuickTapHandler")) return true;
  }
  return false;
}

std::vector<QQuickItem*> WindowDriver::allShown(const Match& matches) const {
  std::vector<QQuickItem*> found;
  if (!window_) return found;
  std::vector<QQuickItem*> pending{window_->contentItem()};
  // Later siblings draw on top: search them first so what the user sees comes first.
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    if (!item || !item->isVisible() || item->opacity() <= 0.0) continue;
    if (isShown(item) && matches(item)) found.push_back(item);
    for (QQuickItem* child : item->childItems()) pending.push_back(child);
  }
  return found;
}

QQuickItem* WindowDriver::findShown(const Match& matches) const {
  if (!window_) return nullptr;
  std::vector<QQuickItem*> pending{window_->contentItem()};
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    if (!item || !item->isVisible() || item->opacity() <= 0.0) continue;
    if (isShown(item) && matches(item)) return item;
    for (QQuickItem* child : item->childItems()) pending.push_back(child);
  }
  return nullptr;
}

QQuickItem* WindowDriver::findTapTarget(const StepTarget& target) const {
  const QString value = QString::fromStdString(target.value);
  const Match matches = target.by == StepTarget::By::text
                            ? Match([value](QQuickItem* item) { return item->isEnabled() && hasText(item, value); })
                            : Match([value](QQuickItem* item) { return item->isEnabled() && item->objectName() == value; });
  const auto pick = [](const std::vector<QQuickItem*>& found) -> QQuickItem* {
    if (found.empty()) return nullptr;
    const auto control = std::find_if(found.begin(), found.end(), reactsToTaps);
    return control != found.end() ? *control : found.front();
  };
  if (QQuickItem* shown = pick(allShown(matches))) return shown;
  // A control a person can scroll to: off screen inside something that scrolls.
  if (!window_) return nullptr;
  std::vector<QQuickItem*> reachable;
  std::vector<QQuickItem*> pending{window_->contentItem()};
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    if (!item || !item->isVisible() || item->opacity() <= 0.0) continue;
    if (hasScrollingAncestor(item) && matches(item)) reachable.push_back(item);
    for (QQuickItem* child : item->childItems()) pending.push_back(child);
  }
  return pick(reachable);
}

QQuickItem* WindowDriver::findSlider(const StepTarget& target) const {
  const QString value = QString::fromStdString(target.value);
  if (target.by == StepTarget::By::text) {
    return findShown([&](QQuickItem* item) { return item->isEnabled() && isSlider(item) && accessibleName(item) == value; });
  }
  return findShown([&](QQuickItem* item) { return item->isEnabled() && isSlider(item) && item->objectName() == value; });
}

QCoro::Task<bool> WindowDriver::pollUntil(std::function<bool()> done, int timeoutMs) {
  for (int waited = 0;; waited += kPollMs) {
    if (!window_) co_return false;
    if (done()) co_return true;
    if (waited >= timeoutMs) co_return false;
    co_await QCoro::sleepFor(std::chrono::milliseconds(kPollMs));
  }
}

QCoro::Task<void> WindowDriver::settle(int timeoutMs) {
  std::optional<std::size_t> previousLayout;
  co_await pollUntil(
      [&] {
        const ScreenState now = screenState(window_->contentItem());
        const bool settled = !now.waiting && previousLayout == now.layout;
        previousLayout = now.waiting ? std::nullopt : std::optional(now.layout);
        return settled;
      },
      timeoutMs);
}

bool WindowDriver::scrollIntoView(QQuickItem* item) {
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

int WindowDriver::timestamp() {
  lastTimestamp_ = std::max(lastTimestamp_ + 1, int(clock_.elapsed()) + skew_);
  return lastTimestamp_;
}

void WindowDriver::stampAt(int wanted) {
  lastTimestamp_ = std::max(lastTimestamp_ + 1, wanted);
  // Event times may run ahead of the real clock (taps kept apart); later ones keep the real
  // spacing from there, so a drag's speed is a finger's.
  skew_ = std::max(skew_, lastTimestamp_ - int(clock_.elapsed()));
}

void WindowDriver::mouse(QEvent::Type type, QPointF scenePoint) {
  if (!window_) return;
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  if (type == QEvent::MouseButtonPress) held_ = true;
  if (type == QEvent::MouseButtonRelease) held_ = false;
  const Qt::MouseButtons buttons = held_ ? Qt::LeftButton : Qt::NoButton;
  // Through the platform's input path, as a device's events come: Qt then makes a double click of
  // two presses close in time and place, and remembers where the pointer is.
  qt_handleMouseEvent(window_, scenePoint, window_->mapToGlobal(scenePoint), buttons, button, type, Qt::NoModifier,
                      lastTimestamp_);
  if (type == QEvent::MouseButtonRelease) lastRelease_ = lastTimestamp_;
  QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, lastTimestamp_ + 1);
}

void WindowDriver::press(QPointF scenePoint) {
  // A new press never joins the last release into a double click unless it is meant to.
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  stampAt(std::max(int(clock_.elapsed()) + skew_, lastRelease_ + interval + 1));
  mouse(QEvent::MouseButtonPress, scenePoint);
}

void WindowDriver::move(QPointF scenePoint) {
  timestamp();
  mouse(QEvent::MouseMove, scenePoint);
}

void WindowDriver::release(QPointF scenePoint) {
  timestamp();
  mouse(QEvent::MouseButtonRelease, scenePoint);
}

QCoro::Task<void> WindowDriver::tapAt(QPointF scenePoint, bool twice) {
  press(scenePoint);
  // A finger rests a moment on the glass; the event times are the finger's, whatever time the
  // module takes to handle them.
  const int pressedAt = lastTimestamp_;
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const int beat = std::max(1, std::min(40, interval / 4));
  co_await QCoro::sleepFor(std::chrono::milliseconds(beat));
  stampAt(pressedAt + beat);
  mouse(QEvent::MouseButtonRelease, scenePoint);
  if (twice) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(beat));
    // The second press follows within the double-click interval: Qt reports it as a double click.
    stampAt(pressedAt + 2 * beat);
    mouse(QEvent::MouseButtonPress, scenePoint);
    co_await QCoro::sleepFor(std::chrono::milliseconds(beat));
    stampAt(pressedAt + 3 * beat);
    mouse(QEvent::MouseButtonRelease, scenePoint);
  }
}

QCoro::Task<void> WindowDriver::drag(QPointF from, std::vector<QPointF> path, const QPointer<QQuickItem>& guard) {
  press(from);
  co_await QCoro::sleepFor(20ms);
  for (const QPointF& point : path) {
    if (!guard) break;
    move(point);
    co_await QCoro::sleepFor(16ms);
  }
  release(path.empty() ? from : path.back());
}

void WindowDriver::back() {
  if (window_) QTest::keyClick(window_, Qt::Key_Escape);
}

bool WindowDriver::screenshot(const QString& path) const {
  QDir().mkpath(QFileInfo(path).absolutePath());
  return window_ && window_->grabWindow().save(path);
}

}  // namespace zolt
