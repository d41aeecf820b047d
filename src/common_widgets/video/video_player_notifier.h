#pragma once

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "platform/video_player.h"
#include "runtime/cells.h"

namespace zolt {

// The silent looping player of one video URL, shared by the pages that show the video and the
// engines that pause and restart it. Disposing the cell disposes its player.
class VideoPlayerNotifier final : public AsyncNotifier<std::shared_ptr<VideoPlayer>> {
 public:
  explicit VideoPlayerNotifier(std::string url) : url_(std::move(url)) {}

  QCoro::Task<std::shared_ptr<VideoPlayer>> build() override;

  // On the cell's current player; a cell that failed to load raises its failure again.
  void play();
  void pause();
  // Back to the start, playing.
  void reset();

  const std::string& url() const { return url_; }

 private:
  VideoPlayer& currentPlayer() const;
  // The cell owns one player at a time: the one its value shows. While a new one loads, the old
  // one keeps playing for the pages that still show it.
  void adopt(std::shared_ptr<VideoPlayer> player);
  void release();

  std::string url_;
  std::shared_ptr<VideoPlayer> owned_;
};

inline const AsyncNotifierFamily<VideoPlayerNotifier, std::string> videoPlayerNotifier{Lifetime::autoDispose};

}  // namespace zolt
