#pragma once

// What the playback engines report to whoever embeds the module (zolt-host --trace prints it),
// and the screen wake lock their pages hold.
// The module itself writes nothing; with no observer supplied, nothing is reported.
// A host supplies one through ZoltModuleAdapters; the engines reach it through the cell in
// playback_observer_cell.h. This header is part of the installed embedding API, so it stays free
// of the module's internals.

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zolt {

struct PlaybackEvent {
  // wakeLock: the screen is kept on (held) or may sleep again, while a playback page shows.
  enum class Kind { state, cue, wakeLock };

  Kind kind = Kind::state;
  std::string engine;  // "workout" or "prescription"; empty for the wake lock
  std::string name;    // the state's variant name, or the cue ("welcome", "name", "tips", ...)
  std::optional<std::string> block;
  std::optional<int> blockNumber;
  std::optional<std::string> exercise;
  std::optional<int> move;
  std::optional<int> of;
  std::optional<bool> held;

  bool operator==(const PlaybackEvent&) const = default;

  static PlaybackEvent cue(std::string engine, std::string cue) {
    return PlaybackEvent{Kind::cue, std::move(engine), std::move(cue), {}, {}, {}, {}, {}, {}};
  }
  static PlaybackEvent state(std::string engine, std::string state) {
    return PlaybackEvent{Kind::state, std::move(engine), std::move(state), {}, {}, {}, {}, {}, {}};
  }
  static PlaybackEvent wakeLock(bool held) {
    return PlaybackEvent{Kind::wakeLock, {}, {}, {}, {}, {}, {}, {}, held};
  }
};

class PlaybackObserver {
 public:
  virtual ~PlaybackObserver() = default;
  virtual void onPlaybackEvent(const PlaybackEvent& event) = 0;
};

}  // namespace zolt
