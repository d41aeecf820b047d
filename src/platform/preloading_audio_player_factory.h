#pragma once

#include <memory>
#include <string>

#include "platform/audio_player.h"
#include "runtime/scheduler.h"

namespace zolt {

namespace preloading_audio_detail {
struct Pool;
}

// Audio players that can be loaded before anyone asks for them: preload(address) loads the clip
// in a player of the wrapped factory and keeps it; the next player of this factory asked to load
// that address takes it over, loaded or still loading, instead of starting again. So a cue
// whose clip was preloaded sounds as soon as it is asked for.
// - One preloaded player per address; a preload whose load fails is dropped, and the next load
//   of that address starts afresh.
// - A preloaded player nobody takes stays until the factory goes.
// - Everything runs on the thread of the wrapped factory's players.
class PreloadingAudioPlayerFactory final : public AudioPlayerFactory {
 public:
  PreloadingAudioPlayerFactory(std::shared_ptr<AudioPlayerFactory> players, std::shared_ptr<Scheduler> scheduler);
  ~PreloadingAudioPlayerFactory() override;
  PreloadingAudioPlayerFactory(const PreloadingAudioPlayerFactory&) = delete;
  PreloadingAudioPlayerFactory& operator=(const PreloadingAudioPlayerFactory&) = delete;

  std::shared_ptr<AudioPlayer> create() override;
  void preload(const std::string& address) override;

 private:
  std::shared_ptr<AudioPlayerFactory> players_;
  std::shared_ptr<Scheduler> scheduler_;
  std::shared_ptr<preloading_audio_detail::Pool> pool_;  // shared with the players it made
};

}  // namespace zolt
