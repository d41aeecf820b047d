// zolt-host: a desktop stand-in for a host app. It embeds the module in a 390x844 portrait window,
// sends "getResult" from a JSON config, prints every "receiveResult" as a JSON line and exits when
// the module asks to close its view. It also runs UI scripts (--script) and random journeys
// (--monkey).

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QtQml/qqmlextensionplugin.h>
#include <qcoro/qcorotask.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include "app/zolt_module.h"
#include "frame_meter.h"
#include "host_output.h"
#include "platform/channel_value.h"
#include "platform/platform_exception.h"
#include "platform/qt/in_process_host_channel.h"
#include "platform/qt/local_socket_host_channel.h"
#include "monkey.h"
#include "script_runner.h"
#include "trace_printer.h"
#include "ui/navigator.h"

Q_IMPORT_QML_PLUGIN(ZoltPlugin)

namespace {

struct Options {
  std::string config;
  std::string channelSocket;
  std::string script;
  std::string screenshotDir;
  bool headless = false;
  bool timing = false;
  bool trace = false;
  std::optional<std::uint64_t> monkeySeed;
  int monkeySteps = 100;
  int hangMs = 5000;
};

void usage() {
  std::fputs(
      "usage: zolt-host [--config FILE] [--channel-socket PATH] [--headless] [--script FILE]\n"
      "                 [--screenshot-dir DIR] [--timing] [--trace]\n"
      "       zolt-host --config FILE --monkey SEED [--steps N] [--hang-ms MS] [--headless]\n",
      stderr);
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--timing") {
      options.timing = true;
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--config") {
      if (!value(options.config)) return false;
    } else if (arg == "--channel-socket") {
      if (!value(options.channelSocket)) return false;
    } else if (arg == "--script") {
      if (!value(options.script)) return false;
    } else if (arg == "--screenshot-dir") {
      if (!value(options.screenshotDir)) return false;
    } else if (arg == "--monkey" || arg == "--steps" || arg == "--hang-ms") {
      std::string text;
      if (!value(text)) return false;
      char* end = nullptr;
      errno = 0;
      const unsigned long long number = std::strtoull(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || errno != 0 || text[0] == '-') return false;
      if (arg == "--monkey") {
        options.monkeySeed = number;
      } else {
        if (number < 1 || number > 100'000'000) return false;
        (arg == "--steps" ? options.monkeySteps : options.hangMs) = static_cast<int>(number);
      }
    } else {
      return false;
    }
  }
  // The monkey starts from a configuration and is the host itself.
  if (options.monkeySeed && (options.config.empty() || !options.script.empty() || !options.channelSocket.empty())) {
    return false;
  }
  return true;
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

QCoro::Task<void> sendConfig(zolt::HostChannel& host, std::string json) {
  try {
    co_await host.invokeMethod("getResult", zolt::ChannelValue::string(std::move(json)));
  } catch (const zolt::PlatformException& e) {
    std::fprintf(stderr, "zolt-host: the module refused the configuration (%s)\n",
                 e.message() ? e.message()->c_str() : e.code().c_str());
  }
}

QCoro::Task<void> exitWhen(QCoro::Task<bool> running) {
  const bool ok = co_await running;
  // Queued: a script whose steps never wait ends before the event loop has started, and an exit
  // asked for then would be lost.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [ok] { QCoreApplication::exit(ok ? 0 : 1); }, Qt::QueuedConnection);
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer started;
  started.start();
  Options options;
  if (!parse(argc, argv, options)) {
    usage();
    return 2;
  }
  if (options.headless) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without an X server there is no OpenGL; the software renderer then draws everything but the
    // shadows and tints, which need shaders.
    if (qgetenv("DISPLAY").isEmpty()) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
  QGuiApplication app(argc, argv);

  std::string configText;
  if (!options.config.empty() && !readFile(options.config, configText)) {
    std::fprintf(stderr, "zolt-host: cannot read %s\n", options.config.c_str());
    return 2;
  }
  std::string scriptText;
  if (!options.script.empty() && !readFile(options.script, scriptText)) {
    std::fprintf(stderr, "zolt-host: cannot read %s\n", options.script.c_str());
    return 2;
  }

  std::unique_ptr<zolt::Monkey> monkey;
  // The module's end of the channel, and ours when we are the host ourselves.
  std::shared_ptr<zolt::HostChannel> moduleEnd;
  std::shared_ptr<zolt::HostChannel> hostEnd;
  if (!options.channelSocket.empty()) {
    auto socket = std::make_shared<zolt::LocalSocketHostChannel>();
    if (!socket->listen(QString::fromStdString(options.channelSocket))) {
      std::fprintf(stderr, "zolt-host: cannot listen on %s\n", options.channelSocket.c_str());
      return 2;
    }
    moduleEnd = socket;
  } else {
    auto pair = zolt::InProcessHostChannel::createPair();
    moduleEnd = std::move(pair.module);
    hostEnd = std::move(pair.host);
    hostEnd->setMethodCallHandler(
        [&monkey](std::string method, zolt::ChannelValue argument) -> QCoro::Task<zolt::ChannelValue> {
          if (method == "receiveResult" && argument.isString()) {
            auto report = nlohmann::ordered_json::parse(argument.asString(), nullptr, false);
            if (monkey) monkey->reportReceived(report.is_discarded() ? nlohmann::ordered_json() : report);
            zolt::printLine(
                {{"receiveResult", report.is_discarded() ? nlohmann::ordered_json(argument.asString()) : report}});
          }
          co_return zolt::ChannelValue::null();
        });
  }

  zolt::ZoltModuleAdapters adapters;
  if (options.trace) adapters.playbackObserver = std::make_shared<zolt::TracePrinter>(started);
  zolt::ZoltModule module(moduleEnd, std::move(adapters));
  std::unique_ptr<zolt::ScriptRunner> runner;
  // Queued: the usage report the module sent just before is delivered (and printed) first.
  QObject::connect(
      &module, &zolt::ZoltModule::closeRequested, &app,
      [&] {
        zolt::printLine({{"closed", true}});
        if (monkey) {
          // The monkey's journeys go on: the host opens the module again with its next step.
          monkey->closeRequested();
        } else if (runner) {
          runner->markClosed();
        } else {
          QCoreApplication::exit(0);
        }
      },
      Qt::QueuedConnection);
  QQuickWindow* window = module.show(QSize(390, 844));
  // --timing: frames, taps and video frames as JSON lines, for bench/ to read.
  if (options.timing) {
    zolt::Navigator* navigator = module.navigator();
    new zolt::FrameMeter(window, started, zolt::printText, [navigator] { return navigator->currentLocation(); });
  }

  nlohmann::ordered_json monkeyConfig;
  if (options.monkeySeed) {
    monkeyConfig = nlohmann::ordered_json::parse(configText, nullptr, false);
    if (!monkeyConfig.is_object()) {
      std::fprintf(stderr, "zolt-host: %s is not a JSON object\n", options.config.c_str());
      return 2;
    }
  }
  if (!configText.empty() && hostEnd && !options.monkeySeed) {
    [[maybe_unused]] auto sending = sendConfig(*hostEnd, configText);
  }
  if (!scriptText.empty()) {
    // Beside --channel-socket the socket's peer is the host: it configures the module and gets the
    // report, while the script taps and checks.
    runner = std::make_unique<zolt::ScriptRunner>(
        window, module.navigator(), hostEnd.get(), QString::fromStdString(options.screenshotDir),
        [&module](Qt::ApplicationState state) { module.setApplicationState(state); });
    [[maybe_unused]] auto running = exitWhen(runner->run(lines(scriptText)));
  }
  if (options.monkeySeed) {
    runner = std::make_unique<zolt::ScriptRunner>(
        window, module.navigator(), hostEnd.get(), QString::fromStdString(options.screenshotDir),
        [&module](Qt::ApplicationState state) { module.setApplicationState(state); });
    monkey = std::make_unique<zolt::Monkey>(*runner, module.navigator(), std::move(monkeyConfig), *options.monkeySeed,
                                            options.monkeySteps, options.hangMs);
    [[maybe_unused]] auto running = exitWhen(monkey->run());
  }
  return app.exec();
}
