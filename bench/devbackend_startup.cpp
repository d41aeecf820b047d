// Start-up time of zolt-devbackend: from launching the process to its listening line, the moment
// tests and scripts can use it. Median over runs (7 by default, or the first argument).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace {

// Milliseconds to the listening line, or -1 when it never came.
double measure() {
  QElapsedTimer clock;
  QProcess process;
  clock.start();
  process.start(ZOLT_DEVBACKEND_EXE, {"--port", "0"});
  double ms = -1;
  if (process.waitForStarted(10000)) {
    while (!process.canReadLine() && process.waitForReadyRead(10000)) {
    }
    if (process.canReadLine() && process.readLine().contains("listening")) ms = clock.nsecsElapsed() / 1e6;
  }
  process.terminate();
  if (!process.waitForFinished(5000)) process.kill();
  process.waitForFinished(1000);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::vector<double> samples;
  for (int i = 0; i < runs; ++i) samples.push_back(measure());
  std::sort(samples.begin(), samples.end());
  std::printf("zolt-devbackend: launch to listening line over %d runs (ms)\n", runs);
  std::printf("  median %8.1f   fastest %8.1f   slowest %8.1f\n", samples[samples.size() / 2], samples.front(),
              samples.back());
  return samples.front() < 0 ? 1 : 0;
}
