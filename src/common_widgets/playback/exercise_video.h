#pragma once

// A guided session's hold on the current exercise's video (the VideoPlayerNotifier cell of its
// URL, shared with the screen that shows it). A request made while the video still loads is
// applied once it is ready (the latest request wins); a video that failed stays as it is, since
// nothing else a session does depends on it.
//
//   ExerciseVideo video;
//   video.apply(container, url, ExerciseVideo::Command::pause);   // reset: back to the start, playing
//   video.forget();   // when the session moves to another exercise or stops

#include <string>

#include "runtime/container.h"
#include "runtime/subscription.h"

namespace zolt {

class ExerciseVideo {
 public:
  enum class Command { play, pause, reset };

  void apply(Container& container, const std::string& url, Command command);
  // Drops a request still waiting for its video.
  void forget();

 private:
  // Whether the cell had a player to take the command.
  static bool send(Container& container, const std::string& url, Command command);

  std::string waitingUrl_;
  Command waitingCommand_ = Command::play;
  Subscription waiting_;
};

}  // namespace zolt
