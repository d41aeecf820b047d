#pragma once

#include <QElapsedTimer>

#include "common_widgets/playback/playback_observer.h"

namespace zolt {

// zolt-host --trace: one JSON line per state and cue of the playback engines and per change of
// the screen wake lock, `t` being milliseconds since the host started.
class TracePrinter final : public PlaybackObserver {
 public:
  explicit TracePrinter(const QElapsedTimer& started) : started_(started) {}
  void onPlaybackEvent(const PlaybackEvent& event) override;

 private:
  const QElapsedTimer& started_;
};

}  // namespace zolt
