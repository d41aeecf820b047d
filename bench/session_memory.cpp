// Peak memory (RSS) of zolt-host over a whole short guided session (videos and cues, against a
// dev backend of its own with 3-second exercises, a cold media cache), beside a bare Qt Quick
// window playing one exercise clip on a loop for as long, in one run:
//
//   xvfb-run -a build/bench/bench_session_memory
//
// Prints one JSON line per program: its peak RSS in MiB and how long it ran; then their ratio.
#include <spawn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

// Starts either as the measuring parent or, when called with --bare, as the plain window that the
// parent launches from its own executable. The parent brings up the backend first, because the
// address it prints has to go into the script that drives the host. The host runs next, and its
// measured time decides how long the bare window plays, so the two runs cannot be swapped. Both go
// through the same spawn-and-wait helper, whose figures are printed as JSON lines.
extern char** environ;

namespace {

using Json = nlohmann::json;

// The -1 defaults mean "not measured" and come back unchanged when the spawn or the wait fails;
// main tests for them before it divides.
struct Peak {
  double mib = -1;
  double seconds = -1;
  int status = -1;
};

// Runs the program to its end and reads its peak resident size from the kernel.
Peak run(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment = {}) {
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which is taken by value so that they are
  // writable and outlive the spawn.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The extra variables go in ahead of the inherited ones, so a lookup that stops at the first
  // match, as glibc's getenv does, finds the extra value when a name occurs twice.
  std::vector<std::string> environment(extraEnvironment);
  for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
  std::vector<char*> envp;
  // Pointers are gathered only once environment is complete, since a growing vector moves its
  // strings and would leave earlier pointers dangling.
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout is discarded so that its output cannot mix with the JSON lines printed
  // here; stderr still comes through.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto started = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  Peak peak;
  if (spawned != 0) return peak;
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child. getrusage with RUSAGE_CHILDREN keeps the largest peak
  // of all children waited for, so the second run could show the first one's figure.
  if (wait4(pid, &status, 0, &usage) != pid) return peak;
  peak.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  peak.mib = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  // A child ended by a signal has no exit code and keeps -1, which main counts as a failure.
  peak.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return peak;
}

// The bare window: one clip on a loop, silent, in a window as large as zolt-host's.
int bareWindow(int argc, char** argv, const QString& clip, int seconds) {
  QGuiApplication app(argc, argv);
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  QQmlComponent component(view.engine());
  component.setData(QStringLiteral("import QtQuick\nimport QtMultimedia\n"
                                   "Item { MediaPlayer { id: player; source: \"%1\"; loops: MediaPlayer.Infinite;\n"
                                   "  videoOutput: output; audioOutput: AudioOutput { volume: 0 }\n"
                                   "  Component.onCompleted: play() }\n"
                                   "VideoOutput { id: output; anchors.fill: parent } }")
                        .arg(QUrl::fromLocalFile(clip).toString())
                        .toUtf8(),
                    QUrl());
  view.setContent(QUrl(), &component, component.create());
  view.resize(390, 844);
  view.show();
  QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Decided before any application object exists, because bareWindow creates its own
  // QGuiApplication and a process may hold only one.
  if (argc == 4 && std::string(argv[1]) == "--bare") return bareWindow(argc, argv, argv[2], std::atoi(argv[3]));

  QCoreApplication app(argc, argv);
  QProcess backend;
  backend.start(ZOLT_DEVBACKEND_EXE, {"--port", "0", "--exercise-seconds", "3"});
  if (!backend.waitForReadyRead(10000)) {
    std::fprintf(stderr, "zolt-devbackend did not start\n");
    return 1;
  }
  const Json listening = Json::parse(backend.readLine().toStdString(), nullptr, false);
  const std::string baseUrl = listening.value("listening", "");

  // Holds the script and the host's cache folder, and is deleted with its contents when main
  // returns.
  QTemporaryDir home;
  const std::string script = home.filePath("session.jsonl").toStdString();
  {
    Json config = {{"config",
                    {{"apiBaseUrl", baseUrl},
                     {"apiKey", "devkey"},
                     {"userId", "demo-user"},
                     {"startingPage", "minis"},
                     {"workout_categories", Json::parse(R"([{"name":"Mobility","tags":["mobility"]}])")}}}};
    std::ofstream out(script);
    // One JSON object per line, in playing order: each tap follows a wait for the same text, and
    // the last wait allows a minute for the exercises to finish.
    for (const Json& step : {config, Json{{"waitText", "Quick Desk Reset"}, {"timeoutMs", 8000}},
                             Json{{"tap", "Quick Desk Reset"}}, Json{{"waitText", "GET STARTED"}, {"timeoutMs", 8000}},
                             Json{{"tap", "GET STARTED"}}, Json{{"waitText", "Complete"}, {"timeoutMs", 60000}}}) {
      out << step.dump() << "\n";
    }
  }
  const Peak host = run({ZOLT_HOST_EXE, "--headless", "--script", script, "--trace"},
                        {"XDG_CACHE_HOME=" + home.filePath("cache").toStdString()});
  std::printf("%s\n", Json{{"program", "zolt-host session"},
                           {"peakRssMiB", host.mib},
                           {"seconds", host.seconds},
                           {"exit", host.status}}
                          .dump()
                          .c_str());
  // Stopped before the bare window is measured, as only the host needs it.
  backend.terminate();
  backend.waitForFinished(5000);

  // Rounded to whole seconds, so 41.6 becomes 42; an unmeasured host (-1) gives 30.
  const int seconds = host.seconds > 0 ? static_cast<int>(host.seconds + 0.5) : 30;
  const Peak bare = run({argv[0], "--bare", ZOLT_SOURCE_DIR "/devbackend/media/videos/exercise-wall-slide.mp4",
                         std::to_string(seconds)},
                        {"QT_QPA_PLATFORM=offscreen"});
  std::printf("%s\n", Json{{"program", "bare Qt Quick window, one clip"},
                           {"peakRssMiB", bare.mib},
                           {"seconds", bare.seconds},
                           {"exit", bare.status}}
                          .dump()
                          .c_str());
  if (host.mib > 0 && bare.mib > 0) std::printf("%s\n", Json{{"ratio", host.mib / bare.mib}}.dump().c_str());
  return host.status == 0 && bare.status == 0 ? 0 : 1;
}
