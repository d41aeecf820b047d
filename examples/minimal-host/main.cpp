// minimal-host: the smallest host app. It shows the module full-window, sends it the configuration
// read from a JSON file, prints the usage report the module sends when the user leaves, and quits
// when the module asks to close its view.
//
//   minimal-host CONFIG.json [--screenshot FILE]
//
// --screenshot saves a picture of the window after a few seconds and quits; it fails when the
// picture is blank, so a build check can tell that the module's pages loaded.

#include <cstdio>
#include <string>
#include <utility>

#include <QtQml/qqmlextensionplugin.h>
#include <QColor>
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>

#include "app/zolt_module.h"
#include "platform/qt/in_process_host_channel.h"

// The module's QML views are compiled into its static QML plugin; this registers it.
Q_IMPORT_QML_PLUGIN(ZoltPlugin)

namespace {

QCoro::Task<void> sendConfiguration(zolt::HostChannel& host, std::string json) {
  try {
    co_await host.invokeMethod("getResult", zolt::ChannelValue::string(std::move(json)));
  } catch (const zolt::PlatformException& e) {
    std::fprintf(stderr, "minimal-host: the module refused the configuration: %s\n",
                 e.message() ? e.message()->c_str() : e.code().c_str());
    QCoreApplication::exit(1);
  }
}

// A blank window is all one colour: the pages did not load.
bool blank(const QImage& image) {
  if (image.isNull()) return true;
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const QRgb first = pixels.pixel(0, 0);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (pixels.pixel(x, y) != first) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);

  QCommandLineParser parser;
  parser.addPositionalArgument("config", "The module's configuration (JSON).");
  const QCommandLineOption screenshot("screenshot", "Save a picture of the window and quit.", "file");
  parser.addOption(screenshot);
  parser.process(app);
  if (parser.positionalArguments().size() != 1) parser.showHelp(2);
  QFile file(parser.positionalArguments().first());
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "minimal-host: cannot read %s\n", qPrintable(file.fileName()));
    return 2;
  }
  const std::string config = file.readAll().toStdString();

  // Our end of the channel receives the usage report; the module gets the other end.
  auto channel = zolt::InProcessHostChannel::createPair();
  channel.host->setMethodCallHandler(
      [](std::string method, zolt::ChannelValue argument) -> QCoro::Task<zolt::ChannelValue> {
        if (method == "receiveResult" && argument.isString()) std::printf("%s\n", argument.asString().c_str());
        co_return zolt::ChannelValue::null();
      });

  zolt::ZoltModule module(std::move(channel.module));                              // 1
  QObject::connect(&module, &zolt::ZoltModule::closeRequested, &app,               // 2
                   &QCoreApplication::quit, Qt::QueuedConnection);
  // A phone-sized window on the desktop; on a phone, show() alone fills the screen.
  QQuickWindow* window = module.show(QSize(390, 844));                             // 3

  auto sending = sendConfiguration(*channel.host, config);

  if (parser.isSet(screenshot)) {
    QTimer::singleShot(3000, window, [window, path = parser.value(screenshot)] {
      const QImage picture = window->grabWindow();
      if (blank(picture)) {
        std::fprintf(stderr, "minimal-host: the window is blank\n");
        QCoreApplication::exit(1);
      } else {
        QCoreApplication::exit(picture.save(path) ? 0 : 1);
      }
    });
  }
  return app.exec();
}
