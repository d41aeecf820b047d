// What a guided session costs, beside a bare Qt Quick window playing the same clip through the same
// Qt Multimedia backend on the same display, in one run (run it under xvfb-run for the display):
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_session_cost [RUNS] [SECONDS] [TAPS]
//
// (RUNS or TAPS 0 leaves that part out.)
//
// 1. Cost, per run: zolt-host on the exercise page of a real session (video, countdown, cues,
//    against a dev backend of the bench's own) and the bare window, each for SECONDS (default 60)
//    once its video plays: CPU time (user + system) per minute, steady (median) and peak resident
//    memory, the UI thread's CPU time per second, and the video's pacing: intervals between
//    frames shown, against the clip's frame interval, and the frames shown more than one interval
//    late. Then the ratios of zolt-host to the bare window, per run and the median of runs.
// 2. Tap to page: the time from a tap's release to the first frame of the page it opens, for every
//    route a person opens from another page, TAPS times each (default 7): p50 and p95.
// 3. Wake-ups: how often the process's threads wake while the session runs, is paused, and is in
//    the background (per second, and the threads that woke most).
//
// Every figure prints as a JSON line.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "frame_meter.h"
#include "process_stats.h"

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

void print(const Json& line) {
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double percentile(std::vector<double> values, double q) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  // Nearest rank: with few samples the p95 is the slowest, never below it.
  const auto rank = static_cast<std::size_t>(std::ceil(q * values.size()));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double round2(double value) { return std::round(value * 100.0) / 100.0; }

// ---------------------------------------------------------------------------------------------
// The bare window: the clip on a loop, silent, in a window as large as zolt-host's, measured by
// the same meter as zolt-host --timing. An audio output only where a device exists, as the
// module's video player does.

int bareWindow(int argc, char** argv, const QString& clip, int seconds) {
  QGuiApplication app(argc, argv);
  QElapsedTimer clock;
  clock.start();
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  QQmlComponent component(view.engine());
  component.setData("import QtQuick\nimport QtMultimedia\nVideoOutput { fillMode: VideoOutput.PreserveAspectCrop }",
                    QUrl());
  auto* output = qobject_cast<QQuickItem*>(component.create());
  if (!output) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  view.setContent(QUrl(), &component, output);
  QMediaPlayer player;
  QAudioOutput audio;
  if (!QMediaDevices::defaultAudioOutput().isNull()) {
    audio.setVolume(0);
    player.setAudioOutput(&audio);
  }
  player.setVideoOutput(output);
  player.setLoops(QMediaPlayer::Infinite);
  player.setSource(QUrl::fromLocalFile(clip));
  QObject::connect(&player, &QMediaPlayer::errorOccurred, [](QMediaPlayer::Error, const QString& message) {
    std::fprintf(stderr, "bare window: %s\n", qPrintable(message));
  });
  QObject::connect(&player, &QMediaPlayer::metaDataChanged, [&player] {
    const QVariant rate = player.metaData().value(QMediaMetaData::VideoFrameRate);
    if (rate.isValid() && rate.toDouble() > 0) print({{"clipFrameRate", rate.toDouble()}});
  });
  player.play();
  view.resize(390, 844);
  view.show();
  new zolt::FrameMeter(&view, clock, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
  return app.exec();
}

// ---------------------------------------------------------------------------------------------
// A program the bench runs and reads line by line.

class Child {
 public:
  Child(const QString& program, const QStringList& args, const QProcessEnvironment& environment) {
    process_.setProcessEnvironment(environment);
    process_.start(program, args);
    process_.waitForStarted(10000);
  }
  ~Child() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(2000);
  }
  long long pid() const { return process_.processId(); }
  bool running() const { return process_.state() == QProcess::Running; }

  // Reads lines, giving each to `seen`, until `done` holds or `timeoutMs` passes; false then.
  bool readUntil(const std::function<void(const Json&)>& seen, const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
      if (waited.elapsed() > timeoutMs) return false;
      if (!process_.canReadLine() && !process_.waitForReadyRead(50) && !running()) return done();
      while (process_.canReadLine()) {
        const Json line = Json::parse(process_.readLine().toStdString(), nullptr, false);
        if (line.is_object()) seen(line);
        if (done()) return true;
      }
    }
    return true;
  }

  // Reads lines for `ms`, giving each to `seen`.
  void readFor(const std::function<void(const Json&)>& seen, int ms) {
    readUntil(seen, [] { return false; }, ms);
  }

 private:
  QProcess process_;
};

// ---------------------------------------------------------------------------------------------
// Cost over a measured window.

struct Cost {
  double cpuPerMinute = -1;  // CPU seconds per minute of wall time
  double steadyMiB = -1;
  double peakMiB = -1;
  double uiThreadMsPerSecond = -1;  // the main thread's CPU time
  std::vector<double> videoShown;  // ms, the program's own clock
  double clipIntervalMs = -1;
  bool measured = false;
};

struct Pacing {
  std::size_t frames = 0;
  double p50 = -1, p95 = -1, max = -1;
  std::size_t late = 0;  // intervals longer than two frame intervals: one frame shown an interval late
};

Pacing pacingOf(const Cost& cost, double frameIntervalMs) {
  Pacing pacing;
  pacing.frames = cost.videoShown.size();
  std::vector<double> intervals;
  for (std::size_t i = 1; i < cost.videoShown.size(); ++i) intervals.push_back(cost.videoShown[i] - cost.videoShown[i - 1]);
  if (intervals.empty()) return pacing;
  pacing.p50 = percentile(intervals, 0.5);
  pacing.p95 = percentile(intervals, 0.95);
  pacing.max = *std::max_element(intervals.begin(), intervals.end());
  pacing.late = static_cast<std::size_t>(
      std::count_if(intervals.begin(), intervals.end(), [&](double v) { return v > 2 * frameIntervalMs; }));
  return pacing;
}

// Measures `child` for `seconds` once `started` holds (after a settling pause), from the meter's
// lines and the kernel's counts.
Cost measure(Child& child, const std::function<bool(const Json&)>& started, int seconds, int startTimeoutMs) {
  Cost cost;
  bool go = false;
  const auto seen = [&](const Json& line) {
    if (!go && started(line)) go = true;
    if (line.contains("clipFrameRate")) cost.clipIntervalMs = 1000.0 / line["clipFrameRate"].get<double>();
  };
  if (!child.readUntil(seen, [&] { return go; }, startTimeoutMs)) return cost;
  // Past the page's first seconds: loading, the first cue, the first frames.
  child.readFor(seen, 3000);

  const ProcessStats before = ProcessStats::of(child.pid());
  std::vector<double> rss;
  const auto measuring = [&](const Json& line) {
    seen(line);
    if (!line.contains("meter")) return;
    for (const auto& t : line["meter"]["videoShown"]) cost.videoShown.push_back(t.get<double>());
  };
  const auto begin = Clock::now();
  for (int second = 0; second < seconds && child.running(); ++second) {
    child.readFor(measuring, 1000);
    rss.push_back(ProcessStats::of(child.pid()).rssMiB);
  }
  const ProcessStats after = ProcessStats::of(child.pid());
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  if (!child.running() || wall <= 0) return cost;
  cost.cpuPerMinute = (after.cpuSeconds - before.cpuSeconds) * 60.0 / wall;
  cost.steadyMiB = median(rss);
  cost.peakMiB = after.peakRssMiB;
  cost.uiThreadMsPerSecond = (after.uiThreadCpuSeconds - before.uiThreadCpuSeconds) * 1000.0 / wall;
  cost.measured = true;
  return cost;
}

Json costJson(const char* program, const Cost& cost, double frameIntervalMs) {
  const Pacing pacing = pacingOf(cost, frameIntervalMs);
  return {{"program", program},
          {"cpuSecondsPerMinute", round2(cost.cpuPerMinute)},
          {"steadyRssMiB", round2(cost.steadyMiB)},
          {"peakRssMiB", round2(cost.peakMiB)},
          {"uiThreadCpuMsPerSecond", round2(cost.uiThreadMsPerSecond)},
          {"videoFrames", pacing.frames},
          {"frameIntervalMs", round2(frameIntervalMs)},
          {"intervalP50", round2(pacing.p50)},
          {"intervalP95", round2(pacing.p95)},
          {"intervalMax", round2(pacing.max)},
          {"lateFrames", pacing.late}};
}

// ---------------------------------------------------------------------------------------------
// zolt-host's scripts.

struct Backend {
  QProcess process;
  std::string baseUrl;

  explicit Backend(int exerciseSeconds) {
    process.start(ZOLT_DEVBACKEND_EXE, {"--port", "0", "--exercise-seconds", QString::number(exerciseSeconds)});
    if (process.waitForReadyRead(10000)) {
      const Json listening = Json::parse(process.readLine().toStdString(), nullptr, false);
      if (listening.is_object()) baseUrl = listening.value("listening", "");
    }
  }
  ~Backend() {
    process.terminate();
    process.waitForFinished(5000);
  }
};

Json configStep(const std::string& baseUrl, const std::string& startingPage) {
  return {{"config",
           {{"apiBaseUrl", baseUrl},
            {"apiKey", "devkey"},
            {"userId", "demo-user"},
            {"startingPage", startingPage},
            {"workout_categories", Json::parse(R"([{"name":"Mobility","tags":["mobility"]}])")}}}};
}

// A script file of steps, one JSON object a line (no comments: step N is line N).
class Script {
 public:
  explicit Script(const QTemporaryDir& home, const std::string& name) : path_(home.filePath(QString::fromStdString(name))) {}
  int add(const Json& step) {
    lines_.push_back(step.dump());
    return static_cast<int>(lines_.size());
  }
  QString write() const {
    QFile file(path_);
    file.open(QIODevice::WriteOnly);
    for (const auto& line : lines_) file.write(QByteArray::fromStdString(line + "\n"));
    return path_;
  }

 private:
  QString path_;
  std::vector<std::string> lines_;
};

// Opens the first exercise of "Quick Desk Reset" from the pre-made sessions; the caller adds the rest.
void openSession(Script& script, const std::string& baseUrl) {
  script.add(configStep(baseUrl, "minis"));
  script.add({{"waitText", "Quick Desk Reset"}, {"timeoutMs", 15000}});
  script.add({{"tap", "Quick Desk Reset"}});
  script.add({{"waitText", "GET STARTED"}, {"timeoutMs", 15000}});
  script.add({{"wait", 1500}});
  script.add({{"tap", "GET STARTED"}});
}

bool showsExercise(const Json& line) {
  return line.value("trace", "") == "state" && line.value("state", "") == "showExercise";
}

QProcessEnvironment hostEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
  return environment;
}

// ---------------------------------------------------------------------------------------------
// Tap to page.

struct RouteTap {
  std::string label;
  std::string route;  // the location the tap opens starts with this
  int step;           // the script step of the tap
};

void tapToPage(const std::string& baseUrl, int taps) {
  QTemporaryDir home;
  Script script(home, "taps.jsonl");
  std::vector<RouteTap> expected;
  int lastStep = 0;
  const auto tap = [&](const std::string& label, const std::string& control, const std::string& route) {
    expected.push_back({label, route, script.add({{"tap", control}, {"timeoutMs", 15000}})});
  };
  // As a person taps: once the control shows and the page has had a moment to settle.
  const auto tapWhenShown = [&](const std::string& label, const std::string& control, const std::string& route,
                                int settleMs) {
    script.add({{"waitText", control}, {"timeoutMs", 15000}});
    script.add({{"wait", settleMs}});
    tap(label, control, route);
  };

  script.add(configStep(baseUrl, "movement-health-dashboard"));
  for (const auto& [entry, route] : std::vector<std::pair<std::string, std::string>>{
           {"Assessments", "/assessments"},
           {"Prescriptions", "/prescriptions"},
           {"Session Builder", "/workout"},
           {"Your Sessions", "/minis"},
           {"zolt Health Score", "/health-score"}}) {
    for (int i = 0; i < taps; ++i) {
      tapWhenShown("dashboard: " + entry, entry, route, 500);
      script.add({{"wait", 1500}});
      script.add({{"back", true}});
    }
  }
  script.add(configStep(baseUrl, "assessments"));
  for (int i = 0; i < taps; ++i) {
    tapWhenShown("assessment preview", "Deep Squat", "/assessment/", 500);
    tapWhenShown("confirm page", "INPUT SCORE", "/assessment-confirm-screen", 800);
    script.add({{"wait", 1500}});
    script.add({{"back", true}});
    script.add({{"wait", 500}});
    script.add({{"back", true}});
  }
  script.add(configStep(baseUrl, "prescriptions"));
  for (int i = 0; i < taps; ++i) {
    tapWhenShown("walkthrough", "Wall Slide", "/prescription", 500);
    script.add({{"wait", 2000}});
    script.add({{"back", true}});
  }
  script.add(configStep(baseUrl, "minis"));
  for (int i = 0; i < taps; ++i) {
    tapWhenShown("session loading (toward the overview)", "Quick Desk Reset", "/buildr-session-loading", 500);
    tapWhenShown("session", "GET STARTED", "/workout-session-screen", 1500);
    script.add({{"wait", 1500}});
    // From the session's first page (the phase) back leaves at once.
    script.add({{"back", true}});
    script.add({{"waitText", "GET STARTED"}, {"timeoutMs", 15000}});
    lastStep = script.add({{"back", true}});
  }

  Child host(ZOLT_HOST_EXE, {"--timing", "--script", script.write()}, hostEnvironment(home));
  struct Event {
    enum class Kind { release, route, step } kind;
    double t = 0;
    std::string location;
    int step = 0;
  };
  std::vector<Event> events;
  bool finished = false;
  std::string failure;
  host.readUntil(
      [&](const Json& line) {
        if (line.contains("release")) events.push_back({Event::Kind::release, line["t"].get<double>(), {}, 0});
        if (line.contains("routeFrame")) {
          events.push_back({Event::Kind::route, line["t"].get<double>(), line["routeFrame"].get<std::string>(), 0});
        }
        if (line.contains("step")) {
          events.push_back({Event::Kind::step, 0, {}, line["step"].get<int>()});
          if (line.value("ok", false) == false) failure = line.dump();
          if (line["step"].get<int>() >= lastStep || !failure.empty()) finished = true;
        }
      },
      [&] { return finished; }, 30 * 60 * 1000);
  if (!failure.empty()) print({{"tapToPage", "the script stopped"}, {"step", Json::parse(failure)}});

  // For each tap: its release is the last one before its step's line; its page is the first
  // frame after that release showing the route it opens.
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> samples;
  for (const RouteTap& want : expected) {
    if (std::find(order.begin(), order.end(), want.label) == order.end()) order.push_back(want.label);
    const auto stepLine = std::find_if(events.begin(), events.end(),
                                       [&](const Event& e) { return e.kind == Event::Kind::step && e.step == want.step; });
    if (stepLine == events.end()) continue;
    auto release = std::find_if(std::make_reverse_iterator(stepLine), events.rend(),
                                [](const Event& e) { return e.kind == Event::Kind::release; });
    if (release == events.rend()) continue;
    for (auto next = release.base(); next != events.end() && next->kind != Event::Kind::release; ++next) {
      if (next->kind == Event::Kind::route && next->location.rfind(want.route, 0) == 0) {
        samples[want.label].push_back(next->t - release->t);
        break;
      }
    }
  }
  for (const auto& label : order) {
    const auto& values = samples[label];
    print({{"tapToPage", label},
           {"taps", values.size()},
           {"p50Ms", round2(percentile(values, 0.5))},
           {"p95Ms", round2(percentile(values, 0.95))}});
  }
}

// ---------------------------------------------------------------------------------------------
// Wake-ups.

Json wakeups(const ProcessStats& before, const ProcessStats& after, double seconds) {
  std::vector<std::pair<double, std::string>> threads;
  for (const auto& [name, count] : after.switchesByThread) {
    const auto earlier = before.switchesByThread.find(name);
    const long long delta = count - (earlier == before.switchesByThread.end() ? 0 : earlier->second);
    if (delta > 0) threads.emplace_back(delta / seconds, name);
  }
  std::sort(threads.rbegin(), threads.rend());
  Json top = Json::object();
  double total = 0;
  for (const auto& [rate, name] : threads) total += rate;
  for (std::size_t i = 0; i < threads.size() && i < 5; ++i) top[threads[i].second] = round2(threads[i].first);
  return {{"perSecond", round2(total)}, {"topThreads", top}};
}

void wakeUps(const std::string& baseUrl) {
  QTemporaryDir home;
  Script script(home, "pause.jsonl");
  openSession(script, baseUrl);
  // Paused as the exercise starts (the phase and coming-up pages last 5 s each and offer no pause:
  // the tap waits for the exercise's control), while its name is spoken; then mid-exercise.
  script.add({{"wait", 7000}});
  const int pausedAtStart = script.add({{"tap", "Pause"}, {"timeoutMs", 10000}});
  script.add({{"wait", 14000}});
  script.add({{"tap", "Play"}, {"timeoutMs", 10000}});
  script.add({{"wait", 7000}});
  const int pausedExercise = script.add({{"tap", "Pause"}, {"timeoutMs", 10000}});
  script.add({{"wait", 14000}});
  script.add({{"tap", "Play"}, {"timeoutMs", 10000}});
  const int running = script.add({{"wait", 500}});
  script.add({{"wait", 14000}});
  const int background = script.add({{"appState", "hidden"}});
  script.add({{"wait", 14000}});
  const int last = script.add({{"appState", "active"}});

  Child host(ZOLT_HOST_EXE, {"--trace", "--script", script.write()}, hostEnvironment(home));
  int step = 0;
  std::string failure;
  long long firstState = -1;
  long long welcome = -1;
  bool welcomePrinted = false;
  const auto seen = [&](const Json& line) {
    // The welcome of a prepared session sounds with its first state, from the preloaded clip.
    if (line.value("trace", "") == "state" && firstState < 0) firstState = line["t"].get<long long>();
    if (line.value("trace", "") == "cue" && line.value("cue", "") == "welcome" && welcome < 0)
      welcome = line["t"].get<long long>();
    if (!welcomePrinted && firstState >= 0 && welcome >= 0) {
      welcomePrinted = true;
      print({{"welcomeAfterFirstStateMs", welcome - firstState}});
    }
    if (!line.contains("step")) return;
    step = line["step"].get<int>();
    if (line.value("ok", false) == false) failure = line.dump();
  };
  for (const auto& [after, what] : std::vector<std::pair<int, const char*>>{
           {pausedAtStart, "paused as the exercise starts"},
           {pausedExercise, "paused mid-exercise"},
           {running, "running, exercise page"},
           {background, "in the background"}}) {
    if (!host.readUntil(seen, [&] { return step >= after || !failure.empty(); }, 120000) || !failure.empty()) {
      print({{"wakeUps", what}, {"error", failure.empty() ? "the script did not get there" : failure}});
      return;
    }
    // A moment for the step's own effects (the page settling), then ten seconds counted.
    host.readFor(seen, 2000);
    const ProcessStats before = ProcessStats::of(host.pid());
    host.readFor(seen, 10000);
    const ProcessStats later = ProcessStats::of(host.pid());
    Json line{{"wakeUps", what}};
    const Json counted = wakeups(before, later, 10.0);
    for (const auto& [key, value] : counted.items()) line[key] = value;
    print(line);
  }
  host.readUntil(seen, [&] { return step >= last; }, 60000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--bare") return bareWindow(argc, argv, argv[2], std::atoi(argv[3]));

  QCoreApplication app(argc, argv);
  // RUNS or TAPS 0 leaves that part out.
  const int runs = argc > 1 ? std::max(0, std::atoi(argv[1])) : 3;
  const int seconds = argc > 2 ? std::max(5, std::atoi(argv[2])) : 60;
  const int taps = argc > 3 ? std::max(0, std::atoi(argv[3])) : 7;
  // The clip the dev backend serves for the session's first exercise.
  const QString clip = ZOLT_SOURCE_DIR "/devbackend/media/videos/exercise-wall-slide.mp4";

  // The first exercise lasts longer than the measure.
  Backend backend(seconds + 60);
  if (backend.baseUrl.empty()) {
    std::fprintf(stderr, "zolt-devbackend did not start\n");
    return 1;
  }

  std::vector<double> cpuRatio, peakRatio, steadyRatio;
  for (int run = 1; run <= runs; ++run) {
    Cost session;
    {
      QTemporaryDir home;
      Script script(home, "session.jsonl");
      openSession(script, backend.baseUrl);
      script.add({{"wait", (seconds + 30) * 1000}});
      Child host(ZOLT_HOST_EXE, {"--timing", "--trace", "--script", script.write()}, hostEnvironment(home));
      session = measure(host, showsExercise, seconds, 60000);
    }
    Cost bare;
    {
      Child window(argv[0], {"--bare", clip, QString::number(seconds + 20)}, QProcessEnvironment::systemEnvironment());
      bare = measure(
          window, [](const Json& line) { return line.contains("meter") && !line["meter"]["videoShown"].empty(); },
          seconds, 30000);
    }
    const double frameInterval = bare.clipIntervalMs > 0 ? bare.clipIntervalMs : 1000.0 / 15;
    Json sessionLine = costJson("zolt-host, exercise page of a session", session, frameInterval);
    Json bareLine = costJson("bare Qt Quick window, the same clip", bare, frameInterval);
    sessionLine["run"] = run;
    bareLine["run"] = run;
    print(sessionLine);
    print(bareLine);
    if (!session.measured || !bare.measured) {
      print({{"run", run}, {"error", "a program did not reach its measure"}});
      continue;
    }
    cpuRatio.push_back(session.cpuPerMinute / bare.cpuPerMinute);
    peakRatio.push_back(session.peakMiB / bare.peakMiB);
    steadyRatio.push_back(session.steadyMiB / bare.steadyMiB);
    print({{"run", run},
           {"cpuRatio", round2(cpuRatio.back())},
           {"peakRssRatio", round2(peakRatio.back())},
           {"steadyRssRatio", round2(steadyRatio.back())},
           {"lateFramesBeyondBare",
            static_cast<long long>(pacingOf(session, frameInterval).late) -
                static_cast<long long>(pacingOf(bare, frameInterval).late)}});
  }
  if (runs > 0) print({{"runs", runs},
         {"medianCpuRatio", round2(median(cpuRatio))},
         {"medianPeakRssRatio", round2(median(peakRatio))},
         {"medianSteadyRssRatio", round2(median(steadyRatio))}});

  if (taps > 0) tapToPage(backend.baseUrl, taps);
  wakeUps(backend.baseUrl);
  return 0;
}
