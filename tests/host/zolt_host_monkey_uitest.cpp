/*
 * Runs the host executable headless in its monkey mode and judges it from outside, by exit code
 * and printed lines. runMonkey starts one process, collects its output and picks out the JSON step
 * lines; kinds reduces these to a sequence that can be compared between runs. The main test needs
 * the dev backend up and the configuration file written before the first run, and keeps both alive
 * until the last one ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QProcess>
#include <QTemporaryFile>

#include <nlohmann/json.hpp>

#include "support/dev_backend_process.h"
#include "support/host_script.h"
#include "support/journey_steps.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

struct MonkeyRun {
  // Stays -1 when the host crashed or had to be killed, so such a run cannot pass for exit code 0.
  int exitCode = -1;
  std::vector<nlohmann::ordered_json> steps;
  std::string output;
};

MonkeyRun runMonkey(const std::string& configFile, int seed, int steps) {
  QProcess host;
  host.start(hostExe(), {"--headless", "--config", QString::fromStdString(configFile), "--monkey",
                             QString::number(seed), "--steps", QString::number(steps), "--hang-ms", "20000"});
  MonkeyRun run;
  if (!host.waitForFinished(240000)) {
    host.kill();
    host.waitForFinished(2000);
  } else if (host.exitStatus() == QProcess::NormalExit) {
    run.exitCode = host.exitCode();
  }
  // Standard error is appended after standard output, not interleaved by time; the search for the
  // key thus covers both streams.
  run.output = host.readAllStandardOutput().toStdString() + host.readAllStandardError().toStdString();
  std::size_t start = 0;
  while (start < run.output.size()) {
    const std::size_t end = run.output.find('\n', start);
    // With exceptions off, text that is not JSON gives a discarded value, for which is_object() is
    // false, so ordinary log lines are skipped.
    const nlohmann::ordered_json line = nlohmann::ordered_json::parse(run.output.substr(start, end - start), nullptr, false);
    if (line.is_object() && line.contains("monkey")) run.steps.push_back(line);
    // A last line without a newline has end at npos; leaving here matters because npos + 1 wraps
    // to 0 and the loop would start over.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return run;
}

// The kind of each step (tap, back, config, ...): what the seed alone decides.
std::vector<std::string> kinds(const MonkeyRun& run) {
  std::vector<std::string> out;
  for (const auto& step : run.steps) out.push_back(step["do"].begin().key());
  return out;
}

// Random journeys over the dev backend keep every invariant, print one line per step without the
// key, and the same seed draws the same steps.
TEST(ZoltHostMonkeyTest, ASeedDrawsTheSameStepsAndEveryInvariantHolds) {
  DevBackendProcess backend(devBackendExe(), {"--exercise-seconds", "3"});
  ASSERT_TRUE(backend.started());
  QTemporaryFile config;
  ASSERT_TRUE(config.open());
  config.write(QByteArray::fromStdString(devConfigStep(backend.baseUrl(), "directory")["config"].dump()));
  // Pushes the buffered text to disk, since the host opens the file by name from another process.
  config.flush();

  const MonkeyRun first = runMonkey(config.fileName().toStdString(), 11, 30);
  const MonkeyRun again = runMonkey(config.fileName().toStdString(), 11, 30);
  const MonkeyRun other = runMonkey(config.fileName().toStdString(), 12, 30);
  for (const MonkeyRun* run : {&first, &again, &other}) {
    EXPECT_EQ(run->exitCode, 0) << run->output;
    ASSERT_EQ(run->steps.size(), 30u) << run->output;
    for (const auto& step : run->steps) EXPECT_EQ(step["ok"], true) << step.dump();
    EXPECT_EQ(run->output.find("devkey"), std::string::npos) << "the key was printed";
  }
  EXPECT_EQ(kinds(first), kinds(again));
  EXPECT_NE(kinds(first), kinds(other));
}

// Without --config the host must end by itself with exit code 2; a host that kept running would
// fail the 20 second wait.
TEST(ZoltHostMonkeyTest, TheMonkeyNeedsAConfiguration) {
  QProcess host;
  host.start(hostExe(), {"--headless", "--monkey", "1", "--steps", "5"});
  ASSERT_TRUE(host.waitForFinished(20000));
  EXPECT_EQ(host.exitCode(), 2);
}

}  // namespace
}  // namespace zolt
