/*
 * Loads audio clips before they are asked for and hands each to the first player that loads its
 * address. preload() starts a load on a fresh player of the wrapped factory and files it in the
 * pool; a PoolPlayer from create() takes the clip out on load(), swaps its own player for the
 * loaded one and waits for whatever remains of the load. The factory owns the pool, while players
 * and running loads see it weakly and so may outlive the factory. Nothing here locks, so all of it
 * belongs on one thread.
 */
#include "platform/preloading_audio_player_factory.h"

#include <coroutine>
#include <exception>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/exception.h"

namespace zolt {

namespace preloading_audio_detail {

// One clip loaded ahead, shared by the pool and whoever waits for its load.
struct Preloaded {
  std::shared_ptr<AudioPlayer> player;
  // Set once the load has ended, well or badly; length and failure are settled by then.
  bool finished = false;
  std::optional<std::chrono::milliseconds> length;
  std::optional<std::string> failure;
  std::vector<std::coroutine_handle<>> waiters;
};

struct Pool {
  std::map<std::string, std::shared_ptr<Preloaded>> clips;

  // Removes the clip as it returns it, so a clip goes to one player at most. Null when the address
  // was not preloaded or is already taken.
  std::shared_ptr<Preloaded> take(const std::string& address) {
    const auto it = clips.find(address);
    if (it == clips.end()) return nullptr;
    auto clip = std::move(it->second);
    clips.erase(it);
    return clip;
  }
};

}  // namespace preloading_audio_detail

namespace {

using preloading_audio_detail::Pool;
using preloading_audio_detail::Preloaded;

struct PreloadedAwaiter {
  std::shared_ptr<Preloaded> clip;

  bool await_ready() const noexcept { return clip->finished; }
  void await_suspend(std::coroutine_handle<> waiter) { clip->waiters.push_back(waiter); }
  std::optional<std::chrono::milliseconds> await_resume() const {
    // The failure is kept as text, so each waiter gets an Exception of its own, even one that
    // arrives long after the load ended.
    if (clip->failure) throw Exception(*clip->failure);
    return clip->length;
  }
};

// Owns what it touches: the factory and the pool may be gone when the load ends.
QCoro::Task<void> runPreload(std::shared_ptr<Preloaded> clip, std::string address, std::weak_ptr<Pool> pool,
                             std::shared_ptr<Scheduler> scheduler) {
  try {
    // The address is copied, not moved, because a failed load needs it again below to find its
    // pool entry.
    auto loading = clip->player->load(address);
    clip->length = co_await loading;
  } catch (const Exception& e) {
    clip->failure = e.message();
  } catch (const std::exception& e) {
    clip->failure = e.what();
  } catch (...) {
    clip->failure = "The clip could not be loaded";
  }
  clip->finished = true;
  if (clip->failure) {
    if (const auto alive = pool.lock()) {
      // The entry may be another clip by now: if this one was taken and the address preloaded
      // again, the newer clip must stay. Removing a failed clip lets a later preload try afresh.
      if (const auto it = alive->clips.find(address); it != alive->clips.end() && it->second == clip) {
        alive->clips.erase(it);
      }
    }
  }
  // On a later turn: a waiter may dispose the player, which must not happen inside its load.
  for (const auto waiter : std::exchange(clip->waiters, {})) {
    // Capturing the clip keeps it and its player alive until the waiter has run.
    scheduler->post([clip, waiter] { waiter.resume(); });
  }
}

QCoro::Task<std::optional<std::chrono::milliseconds>> awaitPreloaded(std::shared_ptr<Preloaded> clip) {
  PreloadedAwaiter awaiter{std::move(clip)};  // named: g++ 12 and temporary awaiters
  co_return co_await awaiter;
}

// A player of the wrapped factory that takes over a preloaded one when asked for its clip.
class PoolPlayer final : public AudioPlayer {
 public:
  PoolPlayer(std::shared_ptr<AudioPlayer> player, std::weak_ptr<Pool> pool)
      : player_(std::move(player)), pool_(std::move(pool)) {}
  ~PoolPlayer() override { dispose(); }
  PoolPlayer(const PoolPlayer&) = delete;
  PoolPlayer& operator=(const PoolPlayer&) = delete;

  // Not a coroutine itself, so the swap is done by the time it returns: a play() right after
  // load() already reaches the preloaded player.
  QCoro::Task<std::optional<std::chrono::milliseconds>> load(std::string address) override {
    if (!disposed_) {
      const auto pool = pool_.lock();
      if (auto clip = pool ? pool->take(address) : nullptr) {
        // The old player is given up for good; nothing done to it earlier, such as a seek, carries
        // over to the new one.
        player_->dispose();
        player_ = clip->player;
        return awaitPreloaded(std::move(clip));
      }
    }
    // Reached for an address not in the pool, after dispose(), or once the factory is gone.
    return player_->load(std::move(address));
  }
  void play() override { player_->play(); }
  void pause() override { player_->pause(); }
  void stop() override { player_->stop(); }
  void seek(std::chrono::milliseconds position) override { player_->seek(position); }
  // Runs again from the destructor, so the wrapped player has to accept repeated calls. The flag
  // keeps a later load() from taking a clip out of the pool.
  void dispose() override {
    disposed_ = true;
    player_->dispose();
  }
  bool playing() const override { return player_->playing(); }

 private:
  std::shared_ptr<AudioPlayer> player_;
  std::weak_ptr<Pool> pool_;
  bool disposed_ = false;
};

}  // namespace

PreloadingAudioPlayerFactory::PreloadingAudioPlayerFactory(std::shared_ptr<AudioPlayerFactory> players,
                                                           std::shared_ptr<Scheduler> scheduler)
    : players_(std::move(players)), scheduler_(std::move(scheduler)), pool_(std::make_shared<Pool>()) {}

PreloadingAudioPlayerFactory::~PreloadingAudioPlayerFactory() {
  // Disposes only the clips nobody took; a taken one belongs to its PoolPlayer. The pool is
  // emptied first, so code run by dispose() finds nothing in it.
  for (const auto& [address, clip] : std::exchange(pool_->clips, {})) clip->player->dispose();
}

std::shared_ptr<AudioPlayer> PreloadingAudioPlayerFactory::create() {
  return std::make_shared<PoolPlayer>(players_->create(), pool_);
}

void PreloadingAudioPlayerFactory::preload(const std::string& address) {
  // Does nothing while a clip for the address is loading or waiting; once it is taken, the address
  // can be preloaded again.
  if (pool_->clips.contains(address)) return;
  auto clip = std::make_shared<Preloaded>();
  clip->player = players_->create();
  // Filed before the load starts, since a load that fails at once looks for its entry to remove
  // it.
  pool_->clips.emplace(address, clip);
  // A QCoro task starts right away and runs on after its Task object is dropped, so nothing has to
  // hold it.
  [[maybe_unused]] auto task = runPreload(std::move(clip), address, pool_, scheduler_);
}

}  // namespace zolt
