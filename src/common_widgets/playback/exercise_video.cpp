#include "common_widgets/playback/exercise_video.h"

#include <memory>

#include "common_widgets/video/video_player_notifier.h"

namespace zolt {

void ExerciseVideo::forget() {
  waiting_.reset();
  waitingUrl_.clear();
}

bool ExerciseVideo::send(Container& container, const std::string& url, Command command) {
  try {
    const auto cell = videoPlayerNotifier(url);
    const auto state = container.read(cell);
    if (!state.value()) return !state.isLoading();  // a failed video is left as it is
    auto& video = container.notifier(cell);
    switch (command) {
      case Command::play:
        video.play();
        break;
      case Command::pause:
        video.pause();
        break;
      case Command::reset:
        video.reset();
        break;
    }
    return true;
  } catch (...) {
    return true;  // a video that failed is left as it is
  }
}

void ExerciseVideo::apply(Container& container, const std::string& url, Command command) {
  if (url != waitingUrl_) forget();
  if (url.empty() || send(container, url, command)) {
    forget();
    return;
  }
  // Still loading: the latest request waits for the player. The listener keeps the cell alive
  // until the session moves on; it cannot outlive the container it listens to.
  waitingCommand_ = command;
  if (waiting_.active()) return;
  waitingUrl_ = url;
  auto done = std::make_shared<bool>(false);
  waiting_ = container.listen(videoPlayerNotifier(url),
                              std::function<void(const LoadState<std::shared_ptr<VideoPlayer>>*,
                                                 const LoadState<std::shared_ptr<VideoPlayer>>&)>(
                                  [this, &container, url, done](const auto*, const auto& next) {
                                    if (*done || next.isLoading()) return;
                                    *done = true;
                                    if (next.value()) send(container, url, waitingCommand_);
                                  }));
}

}  // namespace zolt
