/*
 * Players write each request, with the scheduler's time and their id, to their factory's one event
 * list, from which plays() picks the play requests. They hold the factory by reference, so it must
 * outlive their use; it holds them weakly, so a player lives only as long as its users keep it.
 */
#include "support/fake_audio_player.h"

#include "runtime/exception.h"

namespace zolt {

class FakeAudioPlayer final : public AudioPlayer {
 public:
  FakeAudioPlayer(FakeAudioPlayerFactory& factory, int id) : factory_(factory), id_(id) {}

  QCoro::Task<std::optional<std::chrono::milliseconds>> load(std::string address) override {
    record("load", address);
    address_ = address;
    loaded_ = false;
    const auto found = factory_.clips_.find(address);
    // The clip is copied and failure decided before the wait, so setClip() or failEveryLoad()
    // during a load affects later loads only.
    const FakeAudioPlayerFactory::Clip clip =
        found == factory_.clips_.end() ? FakeAudioPlayerFactory::Clip{} : found->second;
    const bool fails = clip.fails || factory_.failAll_;
    if (clip.loadTime.count() > 0) {
      auto wait = delay(factory_.scheduler_, clip.loadTime);
      co_await wait;
    }
    // A failure comes after the load time: a failing clip with 200 ms throws at 200 ms, not at the
    // call.
    if (fails) throw Exception("The clip could not be loaded");
    loaded_ = true;
    co_return clip.length;
  }
  void play() override {
    record("play");
    // A play before the load has finished is recorded but starts nothing, then or later.
    if (loaded_ && !disposed_) playing_ = true;
  }
  void pause() override {
    record("pause");
    playing_ = false;
  }
  void stop() override {
    record("stop");
    playing_ = false;
  }
  void seek(std::chrono::milliseconds) override { record("seek"); }
  void dispose() override {
    record("dispose");
    disposed_ = true;
    playing_ = false;
  }
  bool playing() const override { return playing_; }
  const std::string& address() const { return address_; }

 private:
  void record(const std::string& action, const std::string& address = {}) {
    // load() passes its address because address_ still names the previous clip at that point.
    factory_.events_.push_back({factory_.scheduler_.now(), id_, address.empty() ? address_ : address, action});
  }

  FakeAudioPlayerFactory& factory_;
  int id_;
  std::string address_;
  bool loaded_ = false;
  bool playing_ = false;
  bool disposed_ = false;
};

std::shared_ptr<AudioPlayer> FakeAudioPlayerFactory::create() {
  auto player = std::make_shared<FakeAudioPlayer>(*this, created_++);
  players_.push_back(player);
  return player;
}

std::vector<std::pair<long long, std::string>> FakeAudioPlayerFactory::plays() const {
  std::vector<std::pair<long long, std::string>> result;
  for (const auto& event : events_) {
    if (event.action == "play") {
      result.emplace_back(std::chrono::duration_cast<std::chrono::milliseconds>(event.at).count(), event.address);
    }
  }
  return result;
}

bool FakeAudioPlayerFactory::isPlaying(const std::string& address) const {
  // Newest first: the first live player with this address decides, even if an older one is still
  // playing.
  for (auto it = players_.rbegin(); it != players_.rend(); ++it) {
    const auto player = std::static_pointer_cast<FakeAudioPlayer>(it->lock());
    if (player && player->address() == address) return player->playing();
  }
  return false;
}

QCoro::Task<void> FakeAudioSession::configureForSpokenAudio() {
  ++configured;
  co_return;
}

}  // namespace zolt
