#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QQuickWindow;

namespace zolt {

// What a window costs, printed as JSON lines for the benchmarks (zolt-host --timing and the bare
// video window of bench/ use the same one, so both sides are measured alike):
//   {"firstFrame":true,"t":T}             the first frame on screen
//   {"routeFrame":"/path","t":T}          the first frame showing a location no earlier frame showed
//   {"release":true,"t":T}                a press let go on the window (a tap's end)
//   {"meter":{"t":T,"videoShown":[T,...]}}  once a second: when each new video frame reached the
//                                         screen
// (The UI thread's work is the kernel's count of its CPU time: bench/ reads it from outside.)
// T is milliseconds since `clock` started; a frame's T is when it was swapped onto the screen (on
// the render thread), not when the UI thread heard of it. Video frames are those of every
// VideoOutput shown in the window; a frame counts as shown by the first frame synchronized after
// it arrived.
class FrameMeter final : public QObject {
  Q_OBJECT

 public:
  // Takes each line as text: no JSON type crosses this header, whose users compile JSON with
  // other options.
  using Print = std::function<void(const std::string&)>;
  using Location = std::function<QString()>;

  FrameMeter(QQuickWindow* window, const QElapsedTimer& clock, Print print, Location location = {});

  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void videoFrameArrived();

 private:
  double now() const;
  void synchronized();
  void swapped();
  void frameShown(double t, const QString& location, bool video);
  void everySecond();
  void watchVideoOutputs();

  QPointer<QQuickWindow> window_;
  const QElapsedTimer& clock_;
  Print print_;
  Location location_;
  bool firstFrameSeen_ = false;
  QString shownLocation_;
  std::vector<QPointer<QObject>> sinks_;
  // Set on the UI thread, taken when a frame is synchronized (on the render thread, the UI thread
  // waiting); the two below belong to the render thread.
  std::atomic<bool> videoFramePending_{false};
  QString syncedLocation_;
  bool syncedVideo_ = false;
  std::vector<double> videoShown_;
  QTimer second_;
};

}  // namespace zolt
