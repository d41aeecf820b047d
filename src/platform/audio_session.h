#pragma once

// The platform's audio session. A cue player configures it once before loading its sounds:
//
//   auto configure = session->configureForSpokenAudio();
//   co_await configure;
//
// Phones set spoken-audio playback (playback category, speech content, audio focus that pauses
// when ducked); the desktop has nothing to set and completes at once.

#include <qcoro/qcorotask.h>

namespace zolt {

class AudioSession {
 public:
  virtual ~AudioSession() = default;
  virtual QCoro::Task<void> configureForSpokenAudio() = 0;
};

}  // namespace zolt
