#include "frame_meter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

namespace zolt {

namespace {

// Milliseconds with two decimals: enough for frame intervals, short on the line.
double rounded(double ms) { return std::round(ms * 100.0) / 100.0; }

std::string line(const nlohmann::ordered_json& value) { return value.dump(); }

bool effectivelyVisible(const QQuickItem* item) {
  for (; item; item = item->parentItem()) {
    if (!item->isVisible() || item->opacity() <= 0.0) return false;
  }
  return true;
}

}  // namespace

FrameMeter::FrameMeter(QQuickWindow* window, const QElapsedTimer& clock, Print print, Location location)
    : QObject(window), window_(window), clock_(clock), print_(std::move(print)), location_(std::move(location)) {
  // Direct: with a threaded render loop both come on the render thread, which is where the time of
  // a swap is known; the UI thread hears of it later, after whatever work it is doing.
  connect(window, &QQuickWindow::afterSynchronizing, this, &FrameMeter::synchronized, Qt::DirectConnection);
  connect(window, &QQuickWindow::frameSwapped, this, &FrameMeter::swapped, Qt::DirectConnection);
  window->installEventFilter(this);
  second_.setInterval(1000);
  connect(&second_, &QTimer::timeout, this, &FrameMeter::everySecond);
  second_.start();
}

double FrameMeter::now() const { return rounded(clock_.nsecsElapsed() / 1e6); }

bool FrameMeter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::TouchEnd) {
    print_(line({{"release", true}, {"t", now()}}));
  }
  return QObject::eventFilter(watched, event);
}

void FrameMeter::videoFrameArrived() { videoFramePending_ = true; }

void FrameMeter::synchronized() {
  // The UI thread waits while a frame is synchronized: what it shows can be read now.
  if (location_) syncedLocation_ = location_();
  syncedVideo_ = videoFramePending_.exchange(false) || syncedVideo_;
}

void FrameMeter::swapped() {
  const double t = now();
  const QString location = syncedLocation_;
  const bool video = std::exchange(syncedVideo_, false);
  QMetaObject::invokeMethod(this, [this, t, location, video] { frameShown(t, location, video); }, Qt::QueuedConnection);
}

void FrameMeter::frameShown(double t, const QString& location, bool video) {
  if (!firstFrameSeen_) {
    firstFrameSeen_ = true;
    print_(line({{"firstFrame", true}, {"t", t}}));
  }
  if (location_) {
    if (location != shownLocation_) {
      shownLocation_ = location;
      print_(line({{"routeFrame", location.toStdString()}, {"t", t}}));
      watchVideoOutputs();
    }
  }
  if (video) videoShown_.push_back(t);
}

void FrameMeter::everySecond() {
  print_(line({{"meter", {{"t", now()}, {"videoShown", videoShown_}}}}));
  videoShown_.clear();
  watchVideoOutputs();
}

void FrameMeter::watchVideoOutputs() {
  if (!window_) return;
  std::erase_if(sinks_, [](const QPointer<QObject>& sink) { return sink.isNull(); });
  std::vector<QQuickItem*> pending{window_->contentItem()};
  while (!pending.empty()) {
    QQuickItem* item = pending.back();
    pending.pop_back();
    if (item->inherits("QQuickVideoOutput") && effectivelyVisible(item)) {
      QObject* sink = item->property("videoSink").value<QObject*>();
      const bool known = std::any_of(sinks_.begin(), sinks_.end(), [sink](const auto& s) { return s == sink; });
      if (sink && !known) {
        // By signature: the host does not link the multimedia library itself (it is loaded with
        // the first video), and only the arrival matters here, not the frame.
        connect(sink, SIGNAL(videoFrameChanged(QVideoFrame)), this, SLOT(videoFrameArrived()));
        sinks_.emplace_back(sink);
      }
    }
    for (QQuickItem* child : item->childItems()) pending.push_back(child);
  }
}

}  // namespace zolt
