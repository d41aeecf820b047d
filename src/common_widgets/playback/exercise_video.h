#pragma once

// The playback engines' hold on the current exercise's video (the VideoPlayerNotifier cell of its
// URL, shared with the screen that shows it). A request made while the video still loads is
// applied once it is ready (the latest request wins); a video that failed stays as it is, since
// nothing else an engine does depends on it.
//
//   ExerciseVideo video(ref().container());   // in the engine's build
//   video.pause(url); video.play(url); video.reset(url);   // reset: back to the start, playing
//   video.forget();   // in onDispose, or when moving to another exercise

#include <string>

#include "runtime/container.h"
#include "runtime/subscription.h"

namespace zolt {

class ExerciseVideo {
 public:
  explicit ExerciseVideo(Container& container) : container_(container) {}

  void play(const std::string& url) { apply(url, Command::play); }
  void pause(const std::string& url) { apply(url, Command::pause); }
  void reset(const std::string& url) { apply(url, Command::reset); }
  // Drops a request still waiting for its video.
  void forget();

 private:
  enum class Command { play, pause, reset };
  void apply(const std::string& url, Command command);
  // Whether the cell had a player to take the command.
  bool send(const std::string& url, Command command);

  Container& container_;
  std::string waitingUrl_;
  Command waitingCommand_ = Command::play;
  Subscription waiting_;
};

}  // namespace zolt
