#pragma once

// Audio players, one clip at a time.
//
//   auto player = factory->create();
//   auto load = player->load("asset:///audio/audio-half-way.mp3");   // name the task, then await it
//   std::optional<std::chrono::milliseconds> length = co_await load;  // throws Exception on failure
//   player->seek(0ms); player->play();
//
// Addresses are "asset:///audio/NAME.mp3" (the module's own cue sounds) or http(s) URLs (read
// through the media cache, so a clip heard once is not downloaded again). Everything runs on the
// thread that made the player; after dispose() the player ignores every request.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace zolt {

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  // Loads the clip at `address`, replacing the one loaded before. Gives its length when the
  // platform can tell it; fails with an Exception when the clip cannot be loaded.
  virtual QCoro::Task<std::optional<std::chrono::milliseconds>> load(std::string address) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  // Stops and goes back to the start.
  virtual void stop() = 0;
  virtual void seek(std::chrono::milliseconds position) = 0;
  virtual void dispose() = 0;
  virtual bool playing() const = 0;
};

class AudioPlayerFactory {
 public:
  virtual ~AudioPlayerFactory() = default;
  virtual std::shared_ptr<AudioPlayer> create() = 0;
  // Loads the clip at `address` ahead of time, so that the next player asked to load it is ready
  // at once. Nobody waits for it; a factory that cannot do this ignores it.
  virtual void preload(const std::string& address) { static_cast<void>(address); }
};

}  // namespace zolt
