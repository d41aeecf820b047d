#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <QUrl>

#include "platform/audio_player.h"
#include "platform/media_cache.h"
#include "runtime/scheduler.h"

class QAudioOutput;
class QFile;
class QMediaPlayer;
class QObject;

namespace zolt {

namespace qt_audio_player_detail {
struct Loading;
}

// An AudioPlayer over QMediaPlayer.
// - "asset:///audio/NAME.mp3" plays the module's resource :/audio/NAME.mp3; http(s) addresses are
//   fetched into the media cache first and played from the stored file, held in the cache while
//   loaded. Nothing else is played.
// - A load that neither succeeds nor fails within `loadTimeout` fails, so a cue never waits forever.
// - Without an audio device the player still loads and runs its clips, silently.
// - The media player behind it is made by the first load: making one builds a pipeline and opens
//   an audio output, which takes the UI thread a while, and a cue player holds players it may
//   never load.
class QtAudioPlayer final : public AudioPlayer {
 public:
  QtAudioPlayer(std::shared_ptr<Scheduler> scheduler, std::shared_ptr<MediaCache> media,
                Scheduler::Duration loadTimeout);
  ~QtAudioPlayer() override;
  QtAudioPlayer(const QtAudioPlayer&) = delete;
  QtAudioPlayer& operator=(const QtAudioPlayer&) = delete;

  QCoro::Task<std::optional<std::chrono::milliseconds>> load(std::string address) override;
  void play() override;
  void pause() override;
  void stop() override;
  void seek(std::chrono::milliseconds position) override;
  void dispose() override;
  bool playing() const override;

  // The resource path of an "asset:///audio/NAME.mp3" address, or empty when it names no cue
  // sound of the module (exposed for tests).
  static QString assetPath(const std::string& address);

 private:
  using Loading = qt_audio_player_detail::Loading;
  QCoro::Task<std::optional<std::chrono::milliseconds>> loadResolved(std::string address,
                                                                     std::shared_ptr<bool> alive);
  // The media player, made on first use.
  QMediaPlayer& mediaPlayer();
  // Lets go of the media player and the file it reads (releaseMediaPlayer); the next use makes a
  // new one.
  void retireMediaPlayer();
  void startLoading(const QUrl& url, QFile* device);
  void settle(std::optional<std::string> failure);

  std::shared_ptr<Scheduler> scheduler_;
  std::shared_ptr<MediaCache> media_;
  Scheduler::Duration loadTimeout_;
  QObject* context_;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  QFile* resource_ = nullptr;
  std::shared_ptr<Loading> loading_;
  MediaHold held_;  // the cached file of the clip loaded last
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool disposed_ = false;
};

}  // namespace zolt
