// A minimal Qt Quick window built like zolt-host (same toolkit, same renderer, same window size):
// prints {"firstFrame": true} when its first frame is on screen.
#include <cstdio>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication app(argc, argv);
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setColor(Qt::white);
  QQmlComponent component(view.engine());
  component.setData(
      "import QtQuick\nItem { Text { anchors.centerIn: parent; text: \"apiKey & userId params are required\" } }",
      QUrl());
  view.setContent(QUrl(), &component, component.create());
  view.resize(390, 844);
  QObject::connect(
      &view, &QQuickWindow::frameSwapped, &app,
      [] {
        std::puts("{\"firstFrame\":true}");
        std::fflush(stdout);
        QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
  view.show();
  return app.exec();
}
