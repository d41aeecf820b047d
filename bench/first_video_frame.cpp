// Time from opening a workout session ("GET STARTED") to the first frame of its exercise video on
// screen, with the video fetched from a dev backend of the bench's own: cold (an empty media
// cache) and prepared (the session's media fetched beforehand, as the overview does). One run:
//
//   xvfb-run -a build/bench/bench_first_video_frame
//
// Prints one JSON line per case with the milliseconds to the first frame.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <nlohmann/json.hpp>

#include "one_exercise_workout.h"
#include "common_widgets/playback/media_preparation.h"
#include "common_widgets/video/cached_video_player_service.h"
#include "features/workout/domain/workout_media_plan.h"
#include "features/workout/domain/workout_session_controller.h"
#include "platform/preloading_audio_player_factory.h"
#include "platform/qt/desktop_audio_session.h"
#include "platform/qt/disk_media_cache.h"
#include "platform/qt/qt_audio_player_factory.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/qt_video_player_factory.h"
#include "runtime/cells.h"
#include "services/platform_cells.h"
#include "theme/presentation/theme.h"
#include "ui/module_context.h"
#include "ui/navigator.h"

Q_IMPORT_QML_PLUGIN(ZoltPlugin)

namespace {

void runFor(std::chrono::milliseconds time) {
  QEventLoop loop;
  QTimer::singleShot(time, &loop, &QEventLoop::quit);
  loop.exec();
}

zolt::Workout benchWorkout(const std::string& baseUrl) {
  zolt::WorkoutExercise exercise;
  exercise.duration = 30;
  exercise.exerciseData.name = "Wall Slide";
  exercise.exerciseData.exerciseVideoUrl = baseUrl + "/media/videos/exercise-wall-slide.mp4";
  exercise.exerciseData.exerciseImageUrl = baseUrl + "/media/images/exercise-wall-slide.jpg";
  exercise.exerciseData.exerciseAudioNameUrl = baseUrl + "/media/audio/exercise-wall-slide-name.mp3";
  exercise.exerciseData.exerciseAudioCueUrl = baseUrl + "/media/audio/exercise-wall-slide-tips.mp3";
  return oneExerciseWorkout(std::move(exercise));
}

// Milliseconds from opening the session page to the first video frame, or -1.
double firstFrame(const std::string& baseUrl, bool prepared) {
  QTemporaryDir folder;
  auto scheduler = std::make_shared<zolt::QtScheduler>();
  auto cache = std::make_shared<zolt::DiskMediaCache>(folder.path());
  auto sounds = std::make_shared<zolt::PreloadingAudioPlayerFactory>(
      std::make_shared<zolt::QtAudioPlayerFactory>(scheduler, cache), scheduler);
  const zolt::Workout workout = benchWorkout(baseUrl);
  zolt::Container container(
      *scheduler,
      {zolt::sessionWorkout.overrideWithValue(workout), zolt::mediaCache.overrideWithValue(cache),
       zolt::videoPlayerService.overrideWithValue(std::static_pointer_cast<zolt::VideoPlayerService>(
           std::make_shared<zolt::CachedVideoPlayerService>(cache,
                                                            std::make_shared<zolt::QtVideoPlayerFactory>(scheduler)))),
       zolt::audioPlayerFactory.overrideWithValue(std::static_pointer_cast<zolt::AudioPlayerFactory>(sounds)),
       zolt::audioSession.overrideWithValue(
           std::static_pointer_cast<zolt::AudioSession>(std::make_shared<zolt::DesktopAudioSession>()))});
  if (prepared) {
    auto preparation = container.read(zolt::mediaPreparation);
    preparation->prepare(zolt::workoutMediaPlan(workout));
    for (int i = 0; i < 1000 && preparation->preparing(); ++i) runFor(std::chrono::milliseconds(10));
    runFor(std::chrono::milliseconds(300));  // the cue sounds finish preloading
  }
  auto theme = std::make_unique<zolt::Theme>(container);
  auto navigator = std::make_unique<zolt::Navigator>(container, [] {});
  auto context = std::make_unique<zolt::ModuleContext>(container, theme.get(), navigator.get());

  double elapsedMs = -1;
  {
    QQuickView page;
    context->attachTo(page.engine());
    page.engine()->addImportPath("qrc:/");
    page.setResizeMode(QQuickView::SizeRootObjectToView);
    page.resize(390, 844);
    QElapsedTimer clock;
    clock.start();
    QQmlComponent component(page.engine());
    component.setData("import QtQuick\nimport Zolt\nWorkoutSessionScreen {}", QUrl());
    page.setContent(QUrl(), &component, component.create());
    page.show();
    // Past the phase and the preview at once, as their buttons do: the exercise opens now.
    auto& session = container.notifier(zolt::workoutSessionController);
    session.showComingUp();
    session.showExercise();
    // The video's view appears once its player is ready; its sink reports the first frame.
    QPointer<QVideoSink> watched;
    for (int i = 0; i < 2000 && elapsedMs < 0; ++i) {
      if (!watched && page.rootObject()) {
        for (QQuickItem* item : page.rootObject()->findChildren<QQuickItem*>()) {
          auto* sink = qvariant_cast<QVideoSink*>(item->property("videoSink"));
          if (!sink || !item->isVisible()) continue;
          watched = sink;
          QObject::connect(sink, &QVideoSink::videoFrameChanged, &page, [&](const QVideoFrame& frame) {
            if (frame.isValid() && elapsedMs < 0) elapsedMs = clock.nsecsElapsed() / 1e6;
          });
          break;
        }
      }
      runFor(std::chrono::milliseconds(2));
    }
  }
  return elapsedMs;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QProcess backend;
  backend.start(ZOLT_DEVBACKEND_EXE, {"--port", "0"});
  if (!backend.waitForReadyRead(10000)) {
    std::fprintf(stderr, "zolt-devbackend did not start\n");
    return 1;
  }
  const auto listening = nlohmann::json::parse(backend.readLine().toStdString(), nullptr, false);
  const std::string baseUrl = listening.value("listening", "");
  for (const bool prepared : {false, true}) {
    const double ms = firstFrame(baseUrl, prepared);
    std::printf("{\"case\":\"%s\",\"firstVideoFrameMs\":%.1f}\n", prepared ? "prepared" : "cold", ms);
    std::fflush(stdout);
  }
  backend.terminate();
  backend.waitForFinished(5000);
  return 0;
}
