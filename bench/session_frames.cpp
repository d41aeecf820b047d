// Frame times of the workout session's exercise page (video playing, countdown ticking) against a
// bare Qt Quick window playing the same clip, one after the other in one run, on the display the
// bench runs on (run it under xvfb-run for the virtual display):
//
//   xvfb-run -a build/bench/bench_session_frames [SECONDS] [VIDEO_FILE]
//
// Prints one JSON line per window: p50, p95 and max frame interval (ms) and the frames over
// 16.7 ms and over 700 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QUrl>

#include "one_exercise_workout.h"
#include "ui/module_context.h"
#include "ui/navigator.h"
#include "common_widgets/video/cached_video_player_service.h"
#include "features/workout/domain/workout_session_controller.h"
#include "platform/media_cache.h"
#include "platform/qt/desktop_audio_session.h"
#include "platform/qt/qt_audio_player_factory.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/qt_video_player_factory.h"
#include "runtime/cells.h"
#include "services/platform_cells.h"
#include "theme/presentation/theme.h"

Q_IMPORT_QML_PLUGIN(ZoltPlugin)

namespace {

constexpr const char* kVideoUrl = "http://bench.invalid/exercise.mp4";

// Holds the one clip the bench plays, as if it had been downloaded before.
class OneFileCache final : public zolt::MediaCache {
 public:
  explicit OneFileCache(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> lookup(const std::string& url) override {
    return url == kVideoUrl ? std::optional<std::string>(path_) : std::nullopt;
  }
  void download(const std::string&) override {}
  QCoro::Task<std::string> fetch(std::string url) override {
    if (url != kVideoUrl) throw zolt::Exception("not in the bench's cache");
    co_return path_;
  }

 private:
  std::string path_;
};

struct Frames {
  std::vector<double> intervals;  // ms
  QElapsedTimer clock;
  bool started = false;

  void attach(QQuickWindow* window) {
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
      if (started) intervals.push_back(clock.nsecsElapsed() / 1e6);
      clock.restart();
      started = true;
    });
  }
};

void report(const char* what, std::vector<double> intervals) {
  if (intervals.empty()) {
    std::printf("{\"window\":\"%s\",\"frames\":0}\n", what);
    return;
  }
  std::sort(intervals.begin(), intervals.end());
  const auto at = [&](double q) { return intervals[static_cast<std::size_t>(q * (intervals.size() - 1))]; };
  const auto over = [&](double ms) { return std::count_if(intervals.begin(), intervals.end(), [ms](double v) { return v > ms; }); };
  std::printf("{\"window\":\"%s\",\"frames\":%zu,\"p50\":%.2f,\"p95\":%.2f,\"max\":%.2f,\"over16_7\":%ld,\"over700\":%ld}\n",
              what, intervals.size(), at(0.5), at(0.95), intervals.back(), over(16.7), over(700.0));
  std::fflush(stdout);
}

// Runs the event loop for the given time.
void runFor(std::chrono::milliseconds time) {
  QEventLoop loop;
  QTimer::singleShot(time, &loop, &QEventLoop::quit);
  loop.exec();
}

zolt::Workout benchWorkout(int seconds) {
  zolt::WorkoutExercise exercise;
  exercise.duration = seconds + 20;  // the page stays on the exercise for the whole measure
  exercise.exerciseData.name = "Bench Squat";
  exercise.exerciseData.exerciseVideoUrl = kVideoUrl;
  return oneExerciseWorkout(std::move(exercise));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const std::string video = argc > 2 ? argv[2] : std::string(ZOLT_SOURCE_DIR) + "/devbackend/media/videos/exercise-bodyweight-squat.mp4";
  const auto measure = std::chrono::seconds(seconds);

  {
    QQuickView bare;
    bare.setResizeMode(QQuickView::SizeRootObjectToView);
    bare.resize(390, 844);
    QQmlComponent component(bare.engine());
    component.setData(QByteArray("import QtQuick\nimport QtMultimedia\nItem { Video { anchors.centerIn: parent; width: "
                                 "parent.width; height: 375; source: \"") +
                          QUrl::fromLocalFile(QString::fromStdString(video)).toEncoded() +
                          "\"; loops: MediaPlayer.Infinite; muted: true; Component.onCompleted: play() } }",
                      QUrl());
    bare.setContent(QUrl(), &component, component.create());
    Frames frames;
    frames.attach(&bare);
    bare.show();
    runFor(std::chrono::seconds(2));  // past loading
    frames.intervals.clear();
    runFor(measure);
    report("bare video", frames.intervals);
  }

  auto scheduler = std::make_shared<zolt::QtScheduler>();
  auto cache = std::make_shared<OneFileCache>(video);
  auto players = std::make_shared<zolt::QtVideoPlayerFactory>(scheduler);
  zolt::Container container(
      *scheduler,
      {zolt::sessionWorkout.overrideWithValue(benchWorkout(seconds)), zolt::mediaCache.overrideWithValue(cache),
       zolt::videoPlayerService.overrideWithValue(std::static_pointer_cast<zolt::VideoPlayerService>(
           std::make_shared<zolt::CachedVideoPlayerService>(cache, players))),
       zolt::audioPlayerFactory.overrideWithValue(
           std::static_pointer_cast<zolt::AudioPlayerFactory>(std::make_shared<zolt::QtAudioPlayerFactory>(scheduler, cache))),
       zolt::audioSession.overrideWithValue(
           std::static_pointer_cast<zolt::AudioSession>(std::make_shared<zolt::DesktopAudioSession>()))});
  // Released before the container, which their subscriptions point into.
  auto theme = std::make_unique<zolt::Theme>(container);
  // The bench never leaves the module.
  auto navigator = std::make_unique<zolt::Navigator>(container, [] {});
  auto context = std::make_unique<zolt::ModuleContext>(container, theme.get(), navigator.get());
  {
    QQuickView page;
    context->attachTo(page.engine());
    page.engine()->addImportPath("qrc:/");
    page.setResizeMode(QQuickView::SizeRootObjectToView);
    page.resize(390, 844);
    QQmlComponent component(page.engine());
    component.setData("import QtQuick\nimport Zolt\nWorkoutSessionScreen {}", QUrl());
    page.setContent(QUrl(), &component, component.create());
    Frames frames;
    frames.attach(&page);
    page.show();
    runFor(std::chrono::milliseconds(200));
    // Straight to the first exercise: the phase's next, then the preview's.
    container.notifier(zolt::workoutSessionController).showComingUp();
    container.notifier(zolt::workoutSessionController).showExercise();
    runFor(std::chrono::seconds(2));
    frames.intervals.clear();
    runFor(measure);
    report("exercise page", frames.intervals);
  }
  return 0;
}
