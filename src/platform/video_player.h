#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

class QObject;

namespace zolt {

// Where a player reads its video from.
struct VideoDataSource {
  enum class Kind { network, file };

  Kind kind = Kind::network;
  std::string location;  // an http(s) URL, or a local file path

  static VideoDataSource network(std::string url) { return {Kind::network, std::move(url)}; }
  static VideoDataSource file(std::string path) { return {Kind::file, std::move(path)}; }

  bool operator==(const VideoDataSource&) const = default;
};

struct VideoPlayerOptions {
  bool mixWithOthers = true;             // the video's sound does not interrupt other apps' audio
  bool allowBackgroundPlayback = false;  // playback pauses while the app is in the background

  bool operator==(const VideoPlayerOptions&) const = default;
};

// What a player knows about its video at one moment.
struct VideoPlayerValue {
  bool isInitialized = false;
  bool isPlaying = false;
  bool isLooping = false;
  double volume = 1.0;  // 0 (silent) to 1
  std::chrono::milliseconds position{0};
  std::chrono::milliseconds duration{0};
  double aspectRatio = 1.0;  // width / height once initialised

  bool operator==(const VideoPlayerValue&) const = default;
};

// One video: load it once with initialize(), then control it. Everything runs on the thread that
// made the player. After dispose() the player releases its media and ignores further requests.
class VideoPlayer {
 public:
  using ListenerId = std::uint64_t;

  virtual ~VideoPlayer() = default;

  virtual const VideoDataSource& dataSource() const = 0;
  virtual VideoPlayerValue value() const = 0;

  // Loads the video; fails with an Exception when it cannot be played (bad file, no answer).
  virtual QCoro::Task<void> initialize() = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void seekTo(std::chrono::milliseconds position) = 0;
  virtual void setLooping(bool looping) = 0;
  virtual void setVolume(double volume) = 0;
  virtual void dispose() = 0;

  // Called after every change of value().
  virtual ListenerId addListener(std::function<void()> listener) = 0;
  virtual void removeListener(ListenerId id) = 0;

  // The views that show the pictures: each is a video sink of the toolkit (a VideoOutput's
  // videoSink). One player feeds every attached view.
  virtual void addVideoSink(QObject* sink) = 0;
  virtual void removeVideoSink(QObject* sink) = 0;
};

class VideoPlayerFactory {
 public:
  virtual ~VideoPlayerFactory() = default;
  // A new player, not yet initialised.
  virtual std::shared_ptr<VideoPlayer> create(VideoDataSource source, VideoPlayerOptions options) = 0;
};

}  // namespace zolt
