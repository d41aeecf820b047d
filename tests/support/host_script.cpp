#include "support/host_script.h"

#include <QProcess>
#include <QTemporaryFile>

namespace zolt {

std::vector<nlohmann::ordered_json> HostScriptRun::linesWith(const std::string& key) const {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& line : lines) {
    if (line.is_object() && line.contains(key)) out.push_back(line);
  }
  return out;
}

std::string HostScriptRun::transcript() const {
  std::string out = "exit " + std::to_string(exitCode) + "\n";
  for (const auto& line : lines) out += line.dump() + "\n";
  return out + errors;
}

HostScriptRun runHostScript(const std::string& hostExecutable, const std::vector<nlohmann::json>& steps,
                            const std::string& screenshotDir, int timeoutMs,
                            const std::vector<std::string>& extraArgs) {
  HostScriptRun run;
  QTemporaryFile script;
  if (!script.open()) return run;
  for (const auto& step : steps) script.write(QByteArray::fromStdString(step.dump() + "\n"));
  script.flush();

  QStringList args{"--headless", "--script", script.fileName()};
  if (!screenshotDir.empty()) args << "--screenshot-dir" << QString::fromStdString(screenshotDir);
  for (const auto& arg : extraArgs) args << QString::fromStdString(arg);
  QProcess host;
  host.start(QString::fromStdString(hostExecutable), args);
  if (!host.waitForFinished(timeoutMs)) {
    host.kill();
    host.waitForFinished(2000);
    run.errors = "zolt-host did not finish in time\n";
  } else {
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
  }
  for (const QByteArray& line : host.readAllStandardOutput().split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    run.lines.push_back(nlohmann::ordered_json::parse(line.toStdString(), nullptr, false));
  }
  run.errors += host.readAllStandardError().toStdString();
  return run;
}

nlohmann::json devConfigStep(const std::string& baseUrl, const std::string& startingPage) {
  return {{"config",
           {{"apiBaseUrl", baseUrl}, {"apiKey", "devkey"}, {"userId", "demo-user"}, {"startingPage", startingPage}}}};
}

}  // namespace zolt
