#pragma once

#include <chrono>
#include <memory>

#include "platform/video_player.h"
#include "runtime/scheduler.h"

namespace zolt {

// Video players over QMediaPlayer, made by the module's multimedia library, which the first
// create() loads (see multimedia_library.h). Without that library every player fails to
// initialize, as a video that cannot play does: pages show their empty-video panel.
class QtVideoPlayerFactory final : public VideoPlayerFactory {
 public:
  explicit QtVideoPlayerFactory(std::shared_ptr<Scheduler> scheduler,
                                Scheduler::Duration initializeTimeout = std::chrono::seconds(30))
      : scheduler_(std::move(scheduler)), initializeTimeout_(initializeTimeout) {}

  std::shared_ptr<VideoPlayer> create(VideoDataSource source, VideoPlayerOptions options) override;

 private:
  std::shared_ptr<Scheduler> scheduler_;
  Scheduler::Duration initializeTimeout_;
};

}  // namespace zolt
