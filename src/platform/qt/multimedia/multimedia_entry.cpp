// The one symbol libzolt_multimedia exports: the module finds its players through it.
#include <utility>

#include <QtGlobal>

#include "platform/qt/multimedia/qt_audio_player.h"
#include "platform/qt/multimedia/qt_video_player.h"
#include "platform/qt/multimedia_library.h"

namespace {

// Has internal linkage, like the factory below, so callers reach it only through the pointer in
// the exported table.
std::shared_ptr<zolt::VideoPlayer> createVideoPlayer(std::shared_ptr<zolt::Scheduler> scheduler,
                                                     zolt::VideoDataSource source, zolt::VideoPlayerOptions options,
                                                     zolt::Scheduler::Duration initializeTimeout) {
  // Builds its media player right here, on the calling thread, whereas the audio player waits for
  // its first load.
  return std::make_shared<zolt::QtVideoPlayer>(std::move(scheduler), std::move(source), options, initializeTimeout);
}

std::shared_ptr<zolt::AudioPlayer> createAudioPlayer(std::shared_ptr<zolt::Scheduler> scheduler,
                                                     std::shared_ptr<zolt::MediaCache> media,
                                                     zolt::Scheduler::Duration loadTimeout) {
  // The timeout starts after a web clip is fetched, so download time does not count towards it.
  return std::make_shared<zolt::QtAudioPlayer>(std::move(scheduler), std::move(media), loadTimeout);
}

}  // namespace

// C linkage keeps the name unmangled, so dlsym can find it by plain string.
extern "C" Q_DECL_EXPORT const zolt::MultimediaLibrary* zoltMultimediaLibrary() {
  // Static because the opener keeps the pointer; it rejects a differing abi or a null factory.
  static const zolt::MultimediaLibrary library{
      .abi = zolt::kMultimediaLibraryAbi,
      .createVideoPlayer = &createVideoPlayer,
      .createAudioPlayer = &createAudioPlayer,
  };
  return &library;
}
