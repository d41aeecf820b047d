#include "platform/qt/qt_audio_player_factory.h"

#include <utility>

#include "platform/qt/multimedia_library.h"
#include "runtime/exception.h"

namespace zolt {

namespace {

// Stands in for a player when the multimedia library cannot be loaded.
class UnavailableAudioPlayer final : public AudioPlayer {
 public:
  explicit UnavailableAudioPlayer(std::string failure) : failure_(std::move(failure)) {}

  // A coroutine, so the failure reaches whoever awaits it, as a real player's would.
  QCoro::Task<std::optional<std::chrono::milliseconds>> load(std::string) override {
    throw Exception("Audio playback is unavailable: " + failure_);
    co_return std::nullopt;
  }
  void play() override {}
  void pause() override {}
  void stop() override {}
  void seek(std::chrono::milliseconds) override {}
  void dispose() override {}
  bool playing() const override { return false; }

 private:
  std::string failure_;
};

}  // namespace

std::shared_ptr<AudioPlayer> QtAudioPlayerFactory::create() {
  const MultimediaLibraryLoad& load = multimediaLibrary();
  if (!load.library) return std::make_shared<UnavailableAudioPlayer>(load.failure);
  return load.library->createAudioPlayer(scheduler_, media_, loadTimeout_);
}

}  // namespace zolt
