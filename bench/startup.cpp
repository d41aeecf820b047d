// Start-up time of zolt-host, measured from outside: from launching the process to the line it
// prints when a frame is on screen. Reports, in one run, the first frame of the empty-keys page
// (no configuration), the first frame of the starting page when the host sends "getResult" at
// start, the empty-keys page again over a media cache of 1,000 files (start-up must not read the
// cache folder), and a minimal Qt Quick window of ours; then each page's ratio to that window.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <nlohmann/json.hpp>

namespace {

struct Sample {
  double firstFrameMs = -1;
  double locationMs = -1;  // the first frame that shows the awaited location
};

// Runs the program until it shows `location` (or only its first frame when location is empty).
Sample measure(const QString& program, const QStringList& args, const std::string& location = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  Sample sample;
  QElapsedTimer clock;
  QProcess process;
  process.setProcessEnvironment(environment);
  clock.start();
  process.start(program, args);
  process.waitForStarted();
  while (process.state() != QProcess::NotRunning || process.canReadLine()) {
    if (!process.canReadLine() && !process.waitForReadyRead(10000)) break;
    while (process.canReadLine()) {
      const auto line = nlohmann::json::parse(process.readLine().toStdString(), nullptr, false);
      const double now = clock.nsecsElapsed() / 1e6;
      if (line.contains("firstFrame") && sample.firstFrameMs < 0) sample.firstFrameMs = now;
      if (!location.empty() && line.contains("routeFrame") && line["routeFrame"] == location) sample.locationMs = now;
    }
    if (sample.firstFrameMs >= 0 && (location.empty() || sample.locationMs >= 0)) break;
  }
  process.terminate();
  process.waitForFinished(5000);
  return sample;
}

// A cache home whose media folder for zolt-host holds `count` small stored files of different ages,
// named as the cache names what it stores.
void fillMediaCache(const QString& cacheHome, int count) {
  const QString folder = cacheHome + "/zolt-host/media";
  QDir().mkpath(folder);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (int i = 0; i < count; ++i) {
    const QByteArray name = QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toHex();
    QFile file(folder + "/" + QString::fromLatin1(name) + ".mp4");
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(1024, 'x'));
    file.setFileTime(now.addSecs(-60 * i), QFileDevice::FileModificationTime);
  }
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

  QTemporaryFile config;
  config.open();
  config.write(R"({"apiKey":"k","userId":"u","apiBaseUrl":"http://127.0.0.1:9"})");
  config.flush();

  QTemporaryDir cacheHome;
  fillMediaCache(cacheHome.path(), 1000);
  QProcessEnvironment fullCache = QProcessEnvironment::systemEnvironment();
  fullCache.insert("XDG_CACHE_HOME", cacheHome.path());

  std::vector<double> hostFirst, hostStart, hostFullCache, minimal;
  for (int i = 0; i < runs; ++i) {
    hostFirst.push_back(measure(ZOLT_HOST_EXE, {"--headless", "--timing"}, "/empty-keys").locationMs);
    hostFullCache.push_back(
        measure(ZOLT_HOST_EXE, {"--headless", "--timing"}, "/empty-keys", fullCache).locationMs);
    hostStart.push_back(
        measure(ZOLT_HOST_EXE, {"--headless", "--timing", "--config", config.fileName()}, "/").locationMs);
    minimal.push_back(measure(ZOLT_MINIMAL_QUICK_EXE, {}).firstFrameMs);
  }
  std::printf("startup over %d runs (median, ms)\n", runs);
  std::printf("  zolt-host: first frame (empty-keys page)        %8.1f\n", median(hostFirst));
  std::printf("  zolt-host: first frame of the starting page     %8.1f\n", median(hostStart));
  std::printf("  zolt-host: empty-keys page, 1,000 cached files  %8.1f\n", median(hostFullCache));
  std::printf("  minimal Qt Quick window: first frame            %8.1f\n", median(minimal));
  // The machine's speed drifts during a run; each run's own ratio compares like with like.
  std::vector<double> firstRatio, startRatio;
  for (int i = 0; i < runs; ++i) {
    firstRatio.push_back(hostFirst[i] / minimal[i]);
    startRatio.push_back(hostStart[i] / minimal[i]);
  }
  std::printf("  ratio to the minimal window, median of runs: empty-keys page %.2fx, starting page %.2fx\n",
              median(firstRatio), median(startRatio));
  return 0;
}
