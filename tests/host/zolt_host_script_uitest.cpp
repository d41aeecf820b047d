/*
 * Drives the desktop host as a separate process and checks what it prints, how it exits and, in
 * one test, which libraries it has loaded. Most tests hand a list of JSON steps to runHostScript,
 * then pick lines by key from the run and use the transcript as the failure message. The
 * qmlWarnings test works on plain text without a host, and the start-up test runs its own QProcess
 * because it must inspect the host while it is still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QFile>
#include <QProcess>

#include "support/host_script.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

using nlohmann::json;

// The shell through the desktop host: the empty-keys page, a good configuration, then bad ones
// that get error replies and leave the page where it was.
TEST(ZoltHostScriptTest, ConfigurationArrivesAndBadConfigurationsAreRefused) {
  // The checks below address these steps by zero-based position: 2 is the good configuration, 5 to
  // 7 are the bad ones. A refused configuration is a reply and not a failed step, so the script
  // runs on and exits with 0. The last expectRoute shows that the route is still "/" after the
  // three refusals.
  const HostScriptRun run =
      runHostScript(hostExe(), {
                                       json{{"waitText", "apiKey & userId params are required"}},
                                       json{{"expectRoute", "/empty-keys"}},
                                       json{{"config",
                                             {{"apiKey", "secret-key-123"},
                                              {"userId", "u"},
                                              {"startingPage", "no-such-page"},
                                              {"apiBaseUrl", "http://127.0.0.1:9"}}}},
                                       json{{"expectRoute", "/"}},
                                       json{{"expectNoText", "apiKey & userId params are required"}},
                                       json{{"configRaw", "{not json"}},
                                       json{{"configRaw", 42}},
                                       json{{"config", {{"apiKey", 7}}}},
                                       json{{"expectRoute", "/"}},
                                   });
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  const auto steps = run.linesWith("step");
  // The exact count also guards the fixed indexes used below.
  ASSERT_EQ(steps.size(), 9u) << run.transcript();
  EXPECT_EQ(steps[2]["reply"], nullptr);
  for (int i : {5, 6, 7}) {
    // Must stop the test when the key is absent, because reading a missing key from a const JSON
    // object is undefined in nlohmann.
    ASSERT_TRUE(steps[i].contains("errorReply")) << run.transcript();
    EXPECT_EQ(steps[i]["errorReply"]["code"], "error");
  }
  EXPECT_EQ(run.transcript().find("secret-key-123"), std::string::npos) << "the key was printed";
}

// Two separate runs: one step fails at run time, as its text does not show up within 200 ms, and
// the other is malformed by its timeoutMs. Both must exit with 1, and the second must not print
// the configuration it was refused with.
TEST(ZoltHostScriptTest, AFailingStepStopsTheScriptWithAnError) {
  const HostScriptRun run = runHostScript(hostExe(), {json{{"waitText", "Nowhere to be seen"}, {"timeoutMs", 200}},
                                                          json{{"expectRoute", "/never-reached"}}});
  const HostScriptRun withKey = runHostScript(
      hostExe(),
      {json{{"wait", 1}}, json{{"config", {{"apiKey", "secret-key-123"}}}, {"timeoutMs", "not a number"}}});
  EXPECT_EQ(withKey.exitCode, 1) << withKey.transcript();
  EXPECT_EQ(withKey.transcript().find("secret-key-123"), std::string::npos) << "a failing step printed the key";
  EXPECT_EQ(run.exitCode, 1) << run.transcript();
  // One step line for two steps proves that expectRoute was not run after the failure.
  ASSERT_EQ(run.linesWith("step").size(), 1u) << run.transcript();
  EXPECT_EQ(run.lines[0]["ok"], false);
}

// The app going away and coming back, as a phone reports it; a state no phone reports fails.
TEST(ZoltHostScriptTest, AppStateStepsTakeThePhonesStates) {
  const HostScriptRun run = runHostScript(hostExe(), {json{{"appState", "inactive"}}, json{{"appState", "suspended"}},
                                                          json{{"appState", "active"}}, json{{"appState", "asleep"}}});
  EXPECT_EQ(run.exitCode, 1) << run.transcript();
  const auto steps = run.linesWith("step");
  // The refused fourth step prints a line too, so four are expected although the script fails.
  ASSERT_EQ(steps.size(), 4u) << run.transcript();
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(steps[i]["ok"], true) << run.transcript();
    EXPECT_TRUE(steps[i].contains("appState")) << run.transcript();
  }
  EXPECT_EQ(steps[3]["ok"], false);
  EXPECT_NE(steps[3]["error"].get<std::string>().find("appState"), std::string::npos) << run.transcript();
}

// A journey fails on what the QML engine prints, in each form it prints it, and on nothing else
// the host or the platform writes to stderr.
TEST(HostScriptRunTest, QmlWarningsAreTheEngineLinesOnly) {
  // The warning rows cover lines with a file and position, lines from an unknown file and console
  // output starting with "qml:". The others look similar, with a prefix and a colon, but come from
  // the host, a Qt logging category or QStandardPaths.
  const struct {
    const char* line;
    bool warning;
  } cases[] = {
      {"qrc:/qt/qml/Zolt/src/features/workout/presentation/workout_pregenerated/WorkoutPregeneratedContent.qml:99: "
       "TypeError: Cannot read property 'recommended' of undefined",
       true},
      {"qrc:/qt/qml/Zolt/src/common_widgets/CustomSlider.qml:40:5: QML Item: Binding loop detected for property "
       "\"width\"",
       true},
      {"<Unknown File>: QML QQuickItem: Binding loop detected for property \"height\"", true},
      {"qml: left over from debugging", true},
      {"<Unknown File>: ReferenceError: page is not defined", true},
      {"zolt-host: the module refused the configuration (error)", false},
      {"qt.multimedia.ffmpeg: Using Qt multimedia with FFmpeg version 5.1", false},
      {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", false},
  };
  std::string errors;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    // Joins the rows into one text as a process would write it; expected keeps the same order, so
    // the comparison covers order as well as choice.
    errors += std::string(c.line) + "\n";
    if (c.warning) expected.push_back(c.line);
  }
  EXPECT_EQ(qmlWarnings(errors), expected);
}

// --timing, as bench/ reads it: a tap's release, then the first frame of the page it opened (no
// earlier), and once a second the video frames shown.
TEST(ZoltHostScriptTest, TimingShowsATapThenTheFrameOfItsPage) {
  // The closing wait of 1500 ms outlasts the one second between meter lines, leaving time for one
  // to be printed after the page's frame.
  const HostScriptRun run = runHostScript(hostExe(),
                                          {json{{"config",
                                                 {{"apiKey", "k"},
                                                  {"userId", "u"},
                                                  {"startingPage", "movement-health-dashboard"},
                                                  {"apiBaseUrl", "http://127.0.0.1:9"}}}},
                                           json{{"waitText", "Assessments"}},
                                           json{{"tap", "Assessments"}},
                                           json{{"expectRoute", "/assessments"}},
                                           json{{"wait", 1500}}},
                                          {}, 120000, {"--timing"});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  // -1 means not seen yet, and the assertions after the loop turn a missing line into a failure.
  double release = -1;
  double page = -1;
  for (const auto& line : run.lines) {
    // Keeps the first release only, whereas page below takes the latest matching frame.
    if (line.contains("release") && release < 0) release = line["t"].get<double>();
    // value() falls back to an empty string, so lines without routeFrame simply do not match.
    if (line.value("routeFrame", "") == "/assessments") page = line["t"].get<double>();
  }
  ASSERT_GT(release, 0) << run.transcript();
  ASSERT_GT(page, 0) << run.transcript();
  EXPECT_GE(page, release);
  const auto meters = run.linesWith("meter");
  ASSERT_FALSE(meters.empty()) << run.transcript();
  EXPECT_GT(meters.back()["meter"]["t"].get<double>(), page);
  EXPECT_TRUE(meters.back()["meter"]["videoShown"].is_array());
}

// Qt Multimedia and its codecs load with the first player, not before the first frame.
TEST(ZoltHostStartTest, FirstFrameShowsWithoutQtMultimediaLoaded) {
  QProcess host;
  host.start(hostExe(), {"--headless", "--timing"});
  ASSERT_TRUE(host.waitForStarted(10000));
  // Output is gathered across reads because a pipe may deliver "firstFrame" in two pieces. The
  // loop gives up when nothing arrives for 20 seconds or the host ends.
  QByteArray output;
  while (!output.contains("firstFrame") && host.waitForReadyRead(20000)) output += host.readAllStandardOutput();
  ASSERT_TRUE(output.contains("firstFrame")) << output.toStdString();
  // On Linux this file lists everything mapped into the process, shared libraries included, so it
  // shows what is loaded at this moment. It exists only while the host runs, hence the kill comes
  // last.
  QFile maps(QString("/proc/%1/maps").arg(host.processId()));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray mapped = maps.readAll();
  EXPECT_TRUE(mapped.contains("libQt6Quick.so"));  // the check reads the right process
  EXPECT_FALSE(mapped.contains("libQt6Multimedia.so"));
  host.kill();
  // Waits for the killed process to end before QProcess is destroyed. If an assertion returns
  // earlier, the QProcess destructor kills the host instead.
  host.waitForFinished(5000);
}

}  // namespace
}  // namespace zolt
