#pragma once

#include <coroutine>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/video_player.h"

namespace zolt {

// The test double of a video player: keeps a log of the requests it got, in order
// ("initialize", "setLooping(true)", "setVolume(0)", "play", "pause", "seekTo(0)", "dispose"),
// and initialises at once, fails, or waits until the test finishes the initialisation.
class FakeVideoPlayer final : public VideoPlayer {
 public:
  enum class Initialization { succeed, fail, hold };

  FakeVideoPlayer(VideoDataSource source, VideoPlayerOptions options) : source_(std::move(source)), options_(options) {}

  // How the next initialize() ends; the message is the failure's.
  void initializeWith(Initialization how, std::string failure = "Fake player failed to initialize");
  // Ends a held initialize(): with success, or with the given failure.
  void finishInitialize(std::optional<std::string> failure = std::nullopt);
  bool initializeHeld() const { return held_ != nullptr; }

  const std::vector<std::string>& log() const { return log_; }
  const VideoPlayerOptions& options() const { return options_; }
  bool disposed() const { return disposed_; }
  const std::vector<QObject*>& videoSinks() const { return sinks_; }
  std::size_t listenerCount() const { return listeners_.size(); }
  void setAspectRatio(double aspectRatio) { aspectRatio_ = aspectRatio; }

  const VideoDataSource& dataSource() const override { return source_; }
  VideoPlayerValue value() const override { return value_; }
  QCoro::Task<void> initialize() override;
  void play() override;
  void pause() override;
  void seekTo(std::chrono::milliseconds position) override;
  void setLooping(bool looping) override;
  void setVolume(double volume) override;
  void dispose() override;
  ListenerId addListener(std::function<void()> listener) override;
  void removeListener(ListenerId id) override;
  void addVideoSink(QObject* sink) override;
  void removeVideoSink(QObject* sink) override;

  struct Held;

 private:
  void markInitialized();
  void change(std::string entry, VideoPlayerValue next);
  static QCoro::Task<void> awaitHeld(std::shared_ptr<Held> held);

  VideoDataSource source_;
  VideoPlayerOptions options_;
  VideoPlayerValue value_;
  Initialization initialization_ = Initialization::succeed;
  std::string failure_;
  double aspectRatio_ = 16.0 / 9.0;
  std::shared_ptr<Held> held_;
  std::vector<std::string> log_;
  bool disposed_ = false;
  std::vector<QObject*> sinks_;
  std::map<ListenerId, std::function<void()>> listeners_;
  ListenerId nextListener_ = 1;
};

// Makes fake players and keeps them, in order; may be told to fail.
class FakeVideoPlayerFactory final : public VideoPlayerFactory {
 public:
  std::shared_ptr<VideoPlayer> create(VideoDataSource source, VideoPlayerOptions options) override;

  const std::vector<std::shared_ptr<FakeVideoPlayer>>& players() const { return players_; }
  // How the players made from now on initialise.
  void initializeWith(FakeVideoPlayer::Initialization how) { initialization_ = how; }
  void failCreating(bool fail) { failCreating_ = fail; }

 private:
  std::vector<std::shared_ptr<FakeVideoPlayer>> players_;
  FakeVideoPlayer::Initialization initialization_ = FakeVideoPlayer::Initialization::succeed;
  bool failCreating_ = false;
};

}  // namespace zolt
