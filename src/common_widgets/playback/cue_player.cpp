/*
 * Plays one cue at a time over a fixed set of slots, each pairing a sound with its player. The
 * play calls go through cut(), which raises epoch_, cancels the tips timer and stops the players;
 * a name or tips coroutine remembers its epoch and gives up after a wait if it has moved. A name
 * leads to its tips through tipsTimer_, while runStart loads the fixed sounds one by one.
 * Coroutines keep only a weak pointer across a wait, so the object must be owned by a shared_ptr.
 */
#include "common_widgets/playback/cue_player.h"

#include <optional>
#include <utility>

namespace zolt {

using namespace std::chrono_literals;

CuePlayer::CuePlayer(Scheduler& scheduler, std::shared_ptr<AudioPlayerFactory> players,
                     std::shared_ptr<PlaybackObserver> observer, std::string engine, std::vector<CueSound> sounds)
    : scheduler_(scheduler), players_(std::move(players)), observer_(std::move(observer)), engine_(std::move(engine)) {
  slots_.reserve(sounds.size());
  for (auto& sound : sounds) slots_.push_back(Slot{std::move(sound), players_->create()});
}

CuePlayer::~CuePlayer() { dispose(); }

// The pointer stays valid as long as the CuePlayer, because slots_ is filled only in the
// constructor.
CuePlayer::Slot* CuePlayer::find(const std::string& cue) {
  for (auto& slot : slots_) {
    if (slot.sound.cue == cue) return &slot;
  }
  return nullptr;
}

QCoro::Task<void> CuePlayer::start(std::shared_ptr<AudioSession> session) { return runStart(std::move(session)); }

QCoro::Task<void> CuePlayer::runStart(std::shared_ptr<AudioSession> session) {
  const std::weak_ptr<CuePlayer> weak = weak_from_this();
  if (session) {
    try {
      auto configure = session->configureForSpokenAudio();
      co_await configure;
    } catch (...) {
      // Cues still play with the platform's default session.
    }
  }
  for (std::size_t i = 0;; ++i) {
    auto self = weak.lock();
    if (!self || disposed_ || i >= slots_.size()) co_return;
    if (slots_[i].sound.address.empty()) continue;
    auto player = slots_[i].player;
    const std::string address = slots_[i].sound.address;
    self.reset();  // the core may go away while the sound loads
    try {
      auto load = player->load(address);
      co_await load;
    } catch (...) {
      // A sound that does not load stays silent; the others still load.
    }
    self = weak.lock();
    if (!self || disposed_) co_return;
    Slot& slot = slots_[i];
    // Also reached after a failed load, so a cue asked meanwhile does not wait forever. A cut
    // during the load has cleared playWhenLoaded, and then nothing starts here.
    slot.loaded = true;
    if (std::exchange(slot.playWhenLoaded, false)) startPlaying(slot);
  }
}

void CuePlayer::playSound(const std::string& cue, bool enabled) {
  // Comes before the test of the switch: a cue that is switched off still silences the earlier
  // one.
  stopAll();
  if (!enabled || disposed_) return;
  Slot* slot = find(cue);
  if (!slot) return;
  if (slot->loaded) {
    startPlaying(*slot);
  } else {
    slot->playWhenLoaded = true;
  }
}

void CuePlayer::playName(std::string nameAddress, std::string tipsAddress, Switch nameOn, Switch tipsOn) {
  [[maybe_unused]] auto task = runName(std::move(nameAddress), std::move(tipsAddress), std::move(nameOn),
                                       std::move(tipsOn));
}

QCoro::Task<void> CuePlayer::runName(std::string nameAddress, std::string tipsAddress, Switch nameOn, Switch tipsOn) {
  stopAll();
  if (disposed_) co_return;
  // Must follow stopAll, which sets tips_ to none and raises epoch_. From here on a toggle can
  // hold the tips, even while the name is loading or speaking.
  tips_ = Tips::coming;
  const std::uint64_t epoch = epoch_;
  const std::weak_ptr<CuePlayer> weak = weak_from_this();
  Scheduler::Duration delay{0};
  Slot* slot = find("name");
  if (slot && !nameAddress.empty() && nameOn()) {
    auto player = renew(*slot);
    std::optional<std::chrono::milliseconds> length;
    bool loaded = true;
    try {
      auto load = player->load(nameAddress);
      length = co_await load;
    } catch (...) {
      loaded = false;  // skipped: the tips follow at once
    }
    const auto self = weak.lock();
    // If stopAll raised the epoch from 3 to 4, this run remembers 4; a cut during the load makes
    // it 5 and the late clip is dropped.
    if (!self || disposed_ || epoch_ != epoch) co_return;
    if (loaded) {
      player->play();
      report("name");
      delay = length.value_or(0ms);
    }
  }
  // Also set when the name is switched off or has no address. A name of 1200 ms delays the tips by
  // 1200 ms; a skipped name or an unknown length gives 0.
  tipsTimer_ = scheduler_.after(delay, [weak, tipsAddress = std::move(tipsAddress), tipsOn = std::move(tipsOn)] {
    if (const auto self = weak.lock()) {
      // The hold is read before the call because runTips begins with stopAll, which would reset
      // tips_ and lose it.
      [[maybe_unused]] auto task = self->runTips(tipsAddress, tipsOn, self->tips_ == Tips::held);
    }
  });
}

void CuePlayer::playTips(std::string tipsAddress, Switch tipsOn) {
  [[maybe_unused]] auto task = runTips(std::move(tipsAddress), std::move(tipsOn), false);
}

QCoro::Task<void> CuePlayer::runTips(std::string tipsAddress, Switch tipsOn, bool held) {
  stopAll();
  if (disposed_) co_return;
  const std::uint64_t epoch = epoch_;
  const std::weak_ptr<CuePlayer> weak = weak_from_this();
  Slot* slot = find("tips");
  // Leaves tips_ at none, so a toggle has nothing to act on.
  if (!slot || tipsAddress.empty() || !tipsOn()) co_return;
  tips_ = held ? Tips::held : Tips::coming;
  auto player = renew(*slot);
  bool loaded = true;
  try {
    auto load = player->load(tipsAddress);
    co_await load;
  } catch (...) {
    loaded = false;  // skipped
  }
  const auto self = weak.lock();
  if (!self || disposed_ || epoch_ != epoch) co_return;
  // tips_ is read again because a toggle during the load switches between coming and held without
  // raising the epoch.
  if (!loaded) {
    tips_ = Tips::none;
  } else if (tips_ == Tips::held) {
    tips_ = Tips::ready;
  } else {
    tips_ = Tips::started;
    player->play();
    report("tips");
  }
}

void CuePlayer::toggleTips(bool formTipsOn) {
  if (!formTipsOn || disposed_) return;
  Slot* slot = find("tips");
  if (!slot) return;
  // Until the clip has loaded, toggles only swap coming and held: one toggle makes it wait as
  // ready, two let it start by itself.
  switch (tips_) {
    case Tips::none:
      break;
    case Tips::coming:
      tips_ = Tips::held;
      break;
    case Tips::held:
      tips_ = Tips::coming;
      break;
    case Tips::ready:
      tips_ = Tips::started;
      slot->player->play();
      report("tips");
      break;
    case Tips::started:
      // A finished clip stays silent.
      if (slot->player->playing()) {
        slot->player->pause();
        tips_ = Tips::paused;
      }
      break;
    case Tips::paused:
      tips_ = Tips::started;
      // No report here, since this cue was reported when it started.
      slot->player->play();
      break;
  }
}

void CuePlayer::stopAll() { cut(false); }

void CuePlayer::silence() { cut(true); }

void CuePlayer::cut(bool keepToggledTips) {
  // Loaded tips that wait for the toggle; held tips still loading are cut like any load.
  const bool keepTips = keepToggledTips && (tips_ == Tips::paused || tips_ == Tips::ready);
  // The new epoch drops name and tips clips still loading; cancelling the timer drops tips waiting
  // for the name to end.
  ++epoch_;
  tipsTimer_.cancel();
  if (!keepTips) tips_ = Tips::none;
  if (disposed_) return;
  for (auto& slot : slots_) {
    slot.playWhenLoaded = false;
    if (keepTips && slot.sound.cue == "tips") continue;
    slot.player->stop();
  }
}

void CuePlayer::dispose() {
  if (disposed_) return;
  // Must come before the flag is set, because cut() leaves the players alone once disposed_ is
  // true.
  stopAll();
  disposed_ = true;
  for (auto& slot : slots_) slot.player->dispose();
}

std::shared_ptr<AudioPlayer> CuePlayer::renew(Slot& slot) {
  // A coroutine still waiting on the old player holds its own pointer to it, and its epoch check
  // then ends it.
  slot.player->dispose();
  slot.player = players_->create();
  return slot.player;
}

void CuePlayer::startPlaying(Slot& slot) {
  // Fixed sounds keep the same player from cue to cue, so it has to be rewound.
  slot.player->seek(0ms);
  slot.player->play();
  report(slot.sound.cue);
}

void CuePlayer::report(const std::string& cue) {
  if (observer_) observer_->onPlaybackEvent(PlaybackEvent::cue(engine_, cue));
}

}  // namespace zolt
