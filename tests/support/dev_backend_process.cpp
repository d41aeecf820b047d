/*
 * Starts the backend as a child process and learns its address from the first line it prints. A
 * failed start, a silent process or an unusable line leaves baseUrl_ empty, so started() is false.
 */
#include "support/dev_backend_process.h"

#include <nlohmann/json.hpp>

namespace zolt {

DevBackendProcess::DevBackendProcess(const std::string& executable, std::vector<std::string> extraArgs)
    : process_(std::make_unique<QProcess>()) {
  QStringList args{"--port", "0"};
  for (const auto& arg : extraArgs) args << QString::fromStdString(arg);
  // Its errors (a sanitizer report among them) show in the test's output.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->start(QString::fromStdString(executable), args);
  if (!process_->waitForStarted(5000)) return;
  // The first line says where it listens: {"listening":"http://127.0.0.1:PORT"}
  for (int i = 0; i < 100 && !process_->canReadLine(); ++i) process_->waitForReadyRead(100);
  if (!process_->canReadLine()) return;
  // With exceptions off, bad JSON gives a discarded value, which is_object() below rejects.
  const auto line = nlohmann::json::parse(process_->readLine().toStdString(), nullptr, false);
  if (line.is_object() && line.contains("listening") && line["listening"].is_string()) {
    baseUrl_ = line["listening"].get<std::string>();
  }
}

DevBackendProcess::~DevBackendProcess() {
  if (process_->state() != QProcess::NotRunning) {
    process_->terminate();
    // A process still running 3 s after terminate() is killed; the last wait lets it end before
    // QProcess is destroyed.
    if (!process_->waitForFinished(3000)) process_->kill();
    process_->waitForFinished(1000);
  }
}

}  // namespace zolt
