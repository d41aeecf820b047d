/*
 * Runs the host executable as a child process on a script of JSON steps and gathers its exit code,
 * its output parsed line by line and its error text. runHostScript() passes the steps through a
 * temporary file, waits for the process, then has qmlWarnings() scan the error text and records a
 * test failure for what it finds. linesWith() and transcript() work on the result.
 */
#include "support/host_script.h"

#include <regex>

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryFile>

namespace zolt {

std::vector<nlohmann::ordered_json> HostScriptRun::linesWith(const std::string& key) const {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& line : lines) {
    // A line may also be an array, a plain value or the discarded value of unparsable output.
    if (line.is_object() && line.contains(key)) out.push_back(line);
  }
  return out;
}

std::string HostScriptRun::transcript() const {
  std::string out = "exit " + std::to_string(exitCode) + "\n";
  for (const auto& line : lines) out += line.dump() + "\n";
  return out + errors;
}

std::vector<std::string> qmlWarnings(const std::string& errors) {
  // A location in a QML file ("qrc:/qt/qml/Zolt/Page.qml:12: ..." or "...Page.qml:12:5: ..."),
  // a console line, or an engine error however it is placed.
  static const std::regex warning(
      R"(\.qml:\d+|^qml: |\b(TypeError|ReferenceError|SyntaxError|RangeError|URIError|EvalError)\b|Binding loop)");
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < errors.size()) {
    std::size_t end = errors.find('\n', start);
    // A last line without a newline is examined too. For "a\nb" the ends are 1 and 3, and start
    // then becomes 4, which ends the loop.
    if (end == std::string::npos) end = errors.size();
    const std::string line = errors.substr(start, end - start);
    if (std::regex_search(line, warning)) found.push_back(line);
    start = end + 1;
  }
  return found;
}

HostScriptRun runHostScript(const std::string& hostExecutable, const std::vector<nlohmann::json>& steps,
                            const std::string& screenshotDir, int timeoutMs,
                            const std::vector<std::string>& extraArgs) {
  HostScriptRun run;
  QTemporaryFile script;
  if (!script.open()) return run;
  for (const auto& step : steps) script.write(QByteArray::fromStdString(step.dump() + "\n"));
  // The child opens the file by name, so the steps must have left this process's buffer.
  script.flush();

  QStringList args{"--headless", "--script", script.fileName()};
  if (!screenshotDir.empty()) args << "--screenshot-dir" << QString::fromStdString(screenshotDir);
  for (const auto& arg : extraArgs) args << QString::fromStdString(arg);
  QProcess host;
  host.start(QString::fromStdString(hostExecutable), args);
  // Also false when the process could not be started. exitCode then keeps its -1.
  if (!host.waitForFinished(timeoutMs)) {
    host.kill();
    // Waits for the killed process to end, so that what it printed before can still be read below.
    host.waitForFinished(2000);
    run.errors = "zolt-host did not finish in time\n";
  } else {
    // A crash gives no usable exit code and counts as -1, like a timeout.
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
  }
  for (const QByteArray& line : host.readAllStandardOutput().split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    // With exceptions off, a line that is not JSON becomes a discarded value instead of throwing.
    run.lines.push_back(nlohmann::ordered_json::parse(line.toStdString(), nullptr, false));
  }
  run.errors += host.readAllStandardError().toStdString();
  const std::vector<std::string> warnings = qmlWarnings(run.errors);
  if (!warnings.empty()) {
    std::string listed;
    for (const auto& line : warnings) listed += "  " + line + "\n";
    // Not a fatal failure, so the caller still gets the run.
    ADD_FAILURE() << "zolt-host printed QML warnings during the journey:\n" << listed;
  }
  return run;
}

}  // namespace zolt
