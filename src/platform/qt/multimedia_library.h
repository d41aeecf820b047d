#pragma once

// Qt Multimedia, and the audio codec libraries it brings with it, cost a host's first frame tens
// of milliseconds although no page needs them before a video or a cue plays. So the players that
// use it live in a library of their own, libzolt_multimedia, loaded the first time a player is
// made (QtVideoPlayerFactory, QtAudioPlayerFactory).
//
// The library is looked for by the dynamic loader under its file name (the executable's run path,
// which linking the module sets to the folder it is built or installed in, then LD_LIBRARY_PATH
// and the system's folders), then beside the executable and in ../lib/zolt and ../lib from it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_player.h"
#include "platform/media_cache.h"
#include "platform/video_player.h"
#include "runtime/scheduler.h"

namespace zolt {

// Raised whenever MultimediaLibrary or the ports it hands out change: a library from another
// build of the module is then refused instead of called with the wrong layout.
inline constexpr std::uint32_t kMultimediaLibraryAbi = 1;
inline constexpr char kMultimediaLibraryFile[] = "libzolt_multimedia.so";
// The library's one exported function: `const MultimediaLibrary* zoltMultimediaLibrary()`.
inline constexpr char kMultimediaLibraryEntry[] = "zoltMultimediaLibrary";

struct MultimediaLibrary {
  std::uint32_t abi = 0;
  std::shared_ptr<VideoPlayer> (*createVideoPlayer)(std::shared_ptr<Scheduler> scheduler, VideoDataSource source,
                                                    VideoPlayerOptions options,
                                                    Scheduler::Duration initializeTimeout) = nullptr;
  std::shared_ptr<AudioPlayer> (*createAudioPlayer)(std::shared_ptr<Scheduler> scheduler,
                                                    std::shared_ptr<MediaCache> media,
                                                    Scheduler::Duration loadTimeout) = nullptr;
};

// The library, or why there is none: each failed attempt, one per line.
struct MultimediaLibraryLoad {
  const MultimediaLibrary* library = nullptr;
  std::string failure;
};

// Opens the first of `candidates` (file names or paths) that loads and is of this build. The
// library stays loaded for the life of the process.
MultimediaLibraryLoad openMultimediaLibrary(const std::vector<std::string>& candidates);

// The module's library from the places listed above, opened on the first call; later calls give
// the same answer. Must be called on the thread that runs the module.
const MultimediaLibraryLoad& multimediaLibrary();

}  // namespace zolt
