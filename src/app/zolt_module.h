#pragma once

#include <memory>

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
};

}  // namespace zolt
