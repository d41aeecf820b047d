/*
 * Stands in for a player by changing an in-memory value and logging the requests made of it. The
 * playback setters copy the current value, alter one field and pass the copy to change(), which
 * logs, stores and notifies. initialize() gives its outcome to a waiting coroutine through a
 * shared Held, which is finished from the start for success or failure, or kept in held_ until
 * finishInitialize() settles it and resumes the waiter. The factory sets each player's
 * initialisation mode before handing it out.
 */
#include "support/fake_video_player.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "runtime/exception.h"

namespace zolt {

// An initialisation waiting for the test; shared with the coroutine that waits for it.
struct FakeVideoPlayer::Held {
  std::optional<std::string> failure;
  bool finished = false;
  std::coroutine_handle<> waiter;
};

namespace {

// Awaiters get copied on their way into co_await, so this one shares the held state.
struct HeldAwaiter {
  std::shared_ptr<FakeVideoPlayer::Held> held;

  bool await_ready() const noexcept { return held->finished; }
  void await_suspend(std::coroutine_handle<> handle) { held->waiter = handle; }
  void await_resume() const {
    // The failure is thrown inside the waiting coroutine, so the caller meets it when awaiting the
    // task, not when calling initialize().
    if (held->failure) throw Exception(*held->failure);
  }
};

}  // namespace

void FakeVideoPlayer::initializeWith(Initialization how, std::string failure) {
  initialization_ = how;
  failure_ = std::move(failure);
}

// Takes the pointer by value so that the coroutine frame keeps Held alive after initialize() has
// returned.
QCoro::Task<void> FakeVideoPlayer::awaitHeld(std::shared_ptr<Held> held) {
  // A named awaiter: g++ 12 destroys a temporary one twice.
  HeldAwaiter awaiter{std::move(held)};
  co_await awaiter;
}

QCoro::Task<void> FakeVideoPlayer::initialize() {
  log_.push_back("initialize");
  auto held = std::make_shared<Held>();
  switch (initialization_) {
    case Initialization::succeed:
      held->finished = true;
      markInitialized();
      break;
    case Initialization::fail:
      held->finished = true;
      held->failure = failure_;
      break;
    case Initialization::hold: held_ = held; break;
  }
  // initialize() is no coroutine itself: the log entry and, on success, the value change are done
  // before the task is returned.
  return awaitHeld(std::move(held));
}

void FakeVideoPlayer::finishInitialize(std::optional<std::string> failure) {
  // Emptying held_ first makes initializeHeld() false before any listener or resumed code runs,
  // and makes a second call throw.
  auto held = std::exchange(held_, nullptr);
  if (!held) throw Exception("No initialisation is held");
  // Comes before the resume, so the awaiting caller already sees isInitialized. A failure leaves
  // the value as it was.
  if (!failure) markInitialized();
  held->failure = std::move(failure);
  held->finished = true;
  if (held->waiter) std::exchange(held->waiter, nullptr).resume();
}

void FakeVideoPlayer::markInitialized() {
  auto next = value_;
  next.isInitialized = true;
  next.aspectRatio = aspectRatio_;
  // The empty entry keeps this change out of the log, which holds requests only.
  change("", next);
}

void FakeVideoPlayer::change(std::string entry, VideoPlayerValue next) {
  if (!entry.empty()) log_.push_back(std::move(entry));
  // The request is logged even when nothing changes: pause() on a paused player adds "pause" but
  // calls no listener.
  if (next == value_) return;
  value_ = next;
  // Iterates over a copy because a listener may add or remove listeners. One removed during the
  // round is still called in it.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener();
}

void FakeVideoPlayer::play() {
  auto next = value_;
  next.isPlaying = true;
  change("play", next);
}

void FakeVideoPlayer::pause() {
  auto next = value_;
  next.isPlaying = false;
  change("pause", next);
}

void FakeVideoPlayer::seekTo(std::chrono::milliseconds position) {
  auto next = value_;
  next.position = position;
  change("seekTo(" + std::to_string(position.count()) + ")", next);
}

void FakeVideoPlayer::setLooping(bool looping) {
  auto next = value_;
  next.isLooping = looping;
  change(looping ? "setLooping(true)" : "setLooping(false)", next);
}

void FakeVideoPlayer::setVolume(double volume) {
  auto next = value_;
  next.volume = volume;
  // A stream writes 0.0 as "0" and 0.5 as "0.5", where std::to_string would write "0.000000".
  std::ostringstream entry;
  entry << "setVolume(" << volume << ")";
  change(entry.str(), next);
}

void FakeVideoPlayer::dispose() {
  log_.push_back("dispose");
  disposed_ = true;
}

VideoPlayer::ListenerId FakeVideoPlayer::addListener(std::function<void()> listener) {
  listeners_.emplace(nextListener_, std::move(listener));
  return nextListener_++;
}

void FakeVideoPlayer::removeListener(ListenerId id) { listeners_.erase(id); }

void FakeVideoPlayer::addVideoSink(QObject* sink) { sinks_.push_back(sink); }

void FakeVideoPlayer::removeVideoSink(QObject* sink) { std::erase(sinks_, sink); }

std::shared_ptr<VideoPlayer> FakeVideoPlayerFactory::create(VideoDataSource source, VideoPlayerOptions options) {
  // Thrown before a player exists, so players_ holds only players that were handed out.
  if (failCreating_) throw Exception("Fake player factory failed");
  auto player = std::make_shared<FakeVideoPlayer>(std::move(source), options);
  player->initializeWith(initialization_);
  players_.push_back(player);
  return player;
}

}  // namespace zolt
