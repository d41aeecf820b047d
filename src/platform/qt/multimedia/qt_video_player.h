#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QVideoFrame>

#include "platform/video_player.h"
#include "runtime/scheduler.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace zolt {

namespace qt_video_player_detail {
struct Loading;
}

// A VideoPlayer over QMediaPlayer, used on the thread that made it.
// - The player renders into a sink of its own and hands each frame to every attached view, so
//   two views of one URL show one player.
// - initialize() waits for the media to load, at most `initializeTimeout` (a URL that never
//   answers), and fails with an Exception on any backend error.
// - Sound goes to the default audio device; without one the video plays silently.
// - Mixing with other apps' audio: Qt's players never take exclusive audio focus, so there is
//   nothing to ask for. Without background playback, the video pauses while the app is hidden or
//   suspended and resumes when it is active again.
class QtVideoPlayer final : public VideoPlayer {
 public:
  QtVideoPlayer(std::shared_ptr<Scheduler> scheduler, VideoDataSource source, VideoPlayerOptions options,
                Scheduler::Duration initializeTimeout);
  ~QtVideoPlayer() override;
  QtVideoPlayer(const QtVideoPlayer&) = delete;
  QtVideoPlayer& operator=(const QtVideoPlayer&) = delete;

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

 private:
  using Loading = qt_video_player_detail::Loading;

  void connectPlayer();
  void followApplicationState();
  void load();
  void settle(std::optional<std::string> failure);
  void showFrame(const QVideoFrame& frame);
  double aspectRatio() const;
  void refresh();

  std::shared_ptr<Scheduler> scheduler_;
  VideoDataSource source_;
  VideoPlayerOptions options_;
  Scheduler::Duration initializeTimeout_;

  QObject* context_;  // the receiver of every connection
  QMediaPlayer* player_ = nullptr;
  QVideoSink* sink_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  std::vector<QPointer<QVideoSink>> views_;
  QVideoFrame lastFrame_;

  std::shared_ptr<Loading> loading_;
  VideoPlayerValue value_;
  double volume_ = 1.0;
  bool initialized_ = false;
  bool disposed_ = false;
  bool pausedInBackground_ = false;
  std::map<ListenerId, std::function<void()>> listeners_;
  ListenerId nextListener_ = 1;
};

}  // namespace zolt
