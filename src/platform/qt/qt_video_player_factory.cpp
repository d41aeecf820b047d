#include "platform/qt/qt_video_player_factory.h"

#include <utility>

#include "platform/qt/multimedia_library.h"
#include "runtime/exception.h"

namespace zolt {

namespace {

// Stands in for a player when the multimedia library cannot be loaded.
class UnavailableVideoPlayer final : public VideoPlayer {
 public:
  UnavailableVideoPlayer(VideoDataSource source, std::string failure)
      : source_(std::move(source)), failure_(std::move(failure)) {}

  const VideoDataSource& dataSource() const override { return source_; }
  VideoPlayerValue value() const override { return {}; }
  // A coroutine, so the failure reaches whoever awaits it, as a real player's would.
  QCoro::Task<void> initialize() override {
    throw Exception("Video playback is unavailable: " + failure_);
    // Never reached, but it is what makes this function a coroutine: without it the throw would
    // leave initialize() before there is a task to await.
    co_return;
  }
  void play() override {}
  void pause() override {}
  void seekTo(std::chrono::milliseconds) override {}
  void setLooping(bool) override {}
  void setVolume(double) override {}
  void dispose() override {}
  ListenerId addListener(std::function<void()>) override { return 0; }
  void removeListener(ListenerId) override {}
  void addVideoSink(QObject*) override {}
  void removeVideoSink(QObject*) override {}

 private:
  VideoDataSource source_;
  std::string failure_;
};

}  // namespace

std::shared_ptr<VideoPlayer> QtVideoPlayerFactory::create(VideoDataSource source, VideoPlayerOptions options) {
  const MultimediaLibraryLoad& load = multimediaLibrary();
  if (!load.library) return std::make_shared<UnavailableVideoPlayer>(std::move(source), load.failure);
  return load.library->createVideoPlayer(scheduler_, std::move(source), options, initializeTimeout_);
}

}  // namespace zolt
