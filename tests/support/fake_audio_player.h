#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_player.h"
#include "platform/audio_session.h"
#include "runtime/scheduler.h"

namespace zolt {

// Test doubles of the audio ports that record what played when, on the scheduler's clock.
// Clips load at once with no length unless told otherwise (setClip); a clip may take time to
// load (on the scheduler's clock) or fail to load.
class FakeAudioPlayerFactory final : public AudioPlayerFactory {
 public:
  struct Clip {
    std::optional<std::chrono::milliseconds> length;
    Scheduler::Duration loadTime{0};
    bool fails = false;
  };
  // One request to one player: "load", "play", "pause", "stop", "seek", "dispose".
  struct Event {
    Scheduler::TimePoint at;
    int player;  // in order of creation, from 0
    std::string address;  // of the player's clip (empty before a load)
    std::string action;
  };

  explicit FakeAudioPlayerFactory(Scheduler& scheduler) : scheduler_(scheduler) {}

  void setClip(const std::string& address, Clip clip) { clips_[address] = clip; }
  // Every load fails, as on a machine without audio.
  void failEveryLoad(bool fail) { failAll_ = fail; }

  std::shared_ptr<AudioPlayer> create() override;

  const std::vector<Event>& events() const { return events_; }
  // The addresses asked to play, in order, with the time (ms) of each request.
  std::vector<std::pair<long long, std::string>> plays() const;
  int created() const { return created_; }
  // Whether the newest player of the address is playing.
  bool isPlaying(const std::string& address) const;

 private:
  friend class FakeAudioPlayer;
  Scheduler& scheduler_;
  std::map<std::string, Clip> clips_;
  bool failAll_ = false;
  std::vector<Event> events_;
  std::vector<std::weak_ptr<AudioPlayer>> players_;
  int created_ = 0;
};

class FakeAudioSession final : public AudioSession {
 public:
  QCoro::Task<void> configureForSpokenAudio() override;
  int configured = 0;
};

}  // namespace zolt
