#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zolt {

// One run of zolt-host --headless --script: its exit code and the JSON lines it printed.
struct HostScriptRun {
  int exitCode = -1;
  std::vector<nlohmann::ordered_json> lines;
  std::string errors;

  // Lines keep the printed key order (the usage report's order is part of its contract).
  // The printed lines that have this key (e.g. every "receiveResult").
  std::vector<nlohmann::ordered_json> linesWith(const std::string& key) const;
  // A readable transcript for failure messages.
  std::string transcript() const;
};

// The lines of a QML engine's warnings in what a process printed on stderr: script errors
// (TypeError, ReferenceError, ...) and binding loops, with or without a file location, and the
// lines of console.log & co. ("qml: ...").
std::vector<std::string> qmlWarnings(const std::string& errors);

// Runs the steps (JSON objects, one per line) in zolt-host; screenshots go to screenshotDir.
// extraArgs go on zolt-host's command line (e.g. "--trace"). A QML warning printed during the run
// fails the calling test: a page that warns has met a fault even when the journey got through.
HostScriptRun runHostScript(const std::string& hostExecutable, const std::vector<nlohmann::json>& steps,
                            const std::string& screenshotDir = {}, int timeoutMs = 120000,
                            const std::vector<std::string>& extraArgs = {});

}  // namespace zolt
