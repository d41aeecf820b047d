#pragma once

#include <chrono>
#include <memory>

#include "platform/audio_player.h"
#include "platform/media_cache.h"
#include "runtime/scheduler.h"

namespace zolt {

// Audio players over QMediaPlayer, made by the module's multimedia library, which the first
// create() loads (see multimedia_library.h). Without that library every load fails, as a clip
// that cannot play does: cues are skipped and a session keeps its time.
class QtAudioPlayerFactory final : public AudioPlayerFactory {
 public:
  QtAudioPlayerFactory(std::shared_ptr<Scheduler> scheduler, std::shared_ptr<MediaCache> media,
                       Scheduler::Duration loadTimeout = std::chrono::seconds(20))
      : scheduler_(std::move(scheduler)), media_(std::move(media)), loadTimeout_(loadTimeout) {}

  std::shared_ptr<AudioPlayer> create() override;

 private:
  std::shared_ptr<Scheduler> scheduler_;
  std::shared_ptr<MediaCache> media_;
  Scheduler::Duration loadTimeout_;
};

}  // namespace zolt
