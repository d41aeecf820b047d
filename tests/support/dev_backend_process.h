#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QProcess>

namespace zolt {

// A zolt-devbackend of the test's own on a free loopback port, stopped when this goes away.
class DevBackendProcess {
 public:
  explicit DevBackendProcess(const std::string& executable, std::vector<std::string> extraArgs = {});
  ~DevBackendProcess();

  bool started() const { return !baseUrl_.empty(); }
  const std::string& baseUrl() const { return baseUrl_; }

 private:
  std::unique_ptr<QProcess> process_;
  std::string baseUrl_;
};

}  // namespace zolt
