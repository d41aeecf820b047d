#pragma once

#include <memory>
#include <thread>

#include <QObject>
#include <QSize>

class QQuickView;
class QQuickWindow;

namespace zolt {

class Container;
class HostChannel;
class HttpTransport;
class MediaCache;
class ModuleContext;
class AudioPlayerFactory;
class AudioSession;
class Navigator;
class PlaybackObserver;
class Scheduler;
class ScreenWakeLock;
class Theme;
class VideoPlayerFactory;

// Optional adapters a host (or a test) may supply; the module makes the standard ones otherwise.
struct ZoltModuleAdapters {
  std::shared_ptr<HttpTransport> http;
  std::shared_ptr<Scheduler> scheduler;
  std::shared_ptr<MediaCache> media;  // videos and pictures; a disk cache by default
  std::shared_ptr<VideoPlayerFactory> videoPlayers;
  std::shared_ptr<AudioPlayerFactory> audioPlayers;  // cue sounds; Qt Multimedia by default
  std::shared_ptr<AudioSession> audioSession;        // the desktop's no-op session by default
  // Told every state the playback engines publish and every cue they start (zolt-host --trace).
  // The module itself writes no log; without an observer nothing is reported.
  std::shared_ptr<PlaybackObserver> playbackObserver;
  // Keeps the screen on while a guided session or walkthrough shows (see docs/embedding.md for
  // what a phone's must do); the desktop's only reports it to the playback observer.
  std::shared_ptr<ScreenWakeLock> screenWakeLock;
};

// The embedding API. A host app makes the module with its end of the host channel, shows it, and
// closes its view when the module asks:
//
//   zolt::ZoltModule module(channel);
//   QObject::connect(&module, &zolt::ZoltModule::closeRequested, &app, [&] { ... });
//   module.show();
//
// The host then sends "getResult" with its configuration over the channel.
class ZoltModule : public QObject {
  Q_OBJECT

 public:
  explicit ZoltModule(std::shared_ptr<HostChannel> channel, ZoltModuleAdapters adapters = {},
                      QObject* parent = nullptr);
  ~ZoltModule() override;

  // Shows the module's pages in a window of their own, portrait, of the given size (a phone's
  // full screen when empty).
  QQuickWindow* show(QSize size = {});
  QQuickWindow* window() const;

  Container& container() const;
  Navigator* navigator() const { return navigator_; }

  // Whether the host app is in front of the person. Leaving the foreground (inactive, hidden,
  // suspended) pauses a running exercise and holds a phase or preview until the app is active
  // again. On Android and iOS the module follows the application's state by itself; on the
  // desktop, where that state only follows the window's focus, the host says it if it wants to.
  void setApplicationState(Qt::ApplicationState state);

 signals:
  // The user left the module: the host should close the module's view.
  void closeRequested();

 private:
  std::shared_ptr<Scheduler> scheduler_;
  std::unique_ptr<Container> container_;
  Theme* theme_ = nullptr;
  Navigator* navigator_ = nullptr;
  ModuleContext* context_ = nullptr;
  QQuickView* view_ = nullptr;
  // Registers the module's first font while the module and its QML engine are made; show() waits
  // for it before it makes the window.
  std::jthread firstFont_;
};

}  // namespace zolt
