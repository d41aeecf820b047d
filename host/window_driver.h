#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include <qcoro/qcorotask.h>

#include "script_step.h"

class QQuickItem;

namespace zolt {

// Drives a live window as a finger and a person's eyes would: finds what is shown, waits for a
// page to settle, scrolls a control into view, presses, releases and drags through the
// platform's own input path (so it makes double clicks out of presses as a device does), and
// takes screenshots. UI scripts and the monkey share it.
class WindowDriver {
 public:
  using Match = std::function<bool(QQuickItem*)>;

  explicit WindowDriver(QQuickWindow* window);

  QQuickWindow* window() const { return window_; }

  // The first shown item (topmost first) that matches; null when none.
  QQuickItem* findShown(const Match& matches) const;
  // Every shown item that matches, topmost first.
  std::vector<QQuickItem*> allShown(const Match& matches) const;
  // What a tap on this target reaches: among the items a person can scroll to whose text or
  // accessible name (or objectName) matches, one that reacts to taps wins over a plain text
  // beside it; otherwise the topmost. Only enabled items count.
  QQuickItem* findTapTarget(const StepTarget& target) const;
  // A slider (something with a range and a position) by accessible name or objectName.
  QQuickItem* findSlider(const StepTarget& target) const;

  // Whether the item shows this text (its font's capitalisation applied) or has it as its
  // accessible name.
  static bool hasText(QQuickItem* item, const QString& text);
  // Whether a press on the item is taken by the item itself: a control, a tap surface.
  static bool reactsToTaps(QQuickItem* item);
  // Shown: visible, not transparent, and partly inside the window and inside every clipping
  // ancestor.
  static bool isShown(QQuickItem* item);

  // Polls every 50 ms until `done` holds (true) or timeoutMs has passed (false); checks at least
  // once, and false at once when the window goes away.
  QCoro::Task<bool> pollUntil(std::function<bool()> done, int timeoutMs);
  // Waits until the page has settled (nothing loading, changing pages or moving, and the layout
  // unchanged over one poll) or timeoutMs has passed.
  QCoro::Task<void> settle(int timeoutMs);

  // Moves every scrolling ancestor so the whole item lies inside each of them; says whether
  // anything moved.
  static bool scrollIntoView(QQuickItem* item);

  // Taps (or double taps) at a point of the window. A single tap never joins the press before it
  // into a double click; a double tap is two presses well within the platform's double-click
  // interval.
  QCoro::Task<void> tapAt(QPointF scenePoint, bool twice);
  // Presses at `from`, moves along `path` and lets go at its end, as a finger drags.
  QCoro::Task<void> drag(QPointF from, std::vector<QPointF> path, const QPointer<QQuickItem>& guard);

  void press(QPointF scenePoint);
  void move(QPointF scenePoint);
  void release(QPointF scenePoint);
  // The system back key.
  void back();

  // Saves what the window shows; false when it cannot.
  bool screenshot(const QString& path) const;

 private:
  void mouse(QEvent::Type type, QPointF scenePoint);
  // The next event's time: the real clock's, kept after the last one.
  int timestamp();
  // An event at a chosen time (a finger's rhythm), never before the last one.
  void stampAt(int wanted);

  QPointer<QQuickWindow> window_;
  QElapsedTimer clock_;
  int lastTimestamp_ = 0;
  int skew_ = 0;  // how far event times run ahead of the real clock
  int lastRelease_ = -1'000'000;
  bool held_ = false;
};

}  // namespace zolt
