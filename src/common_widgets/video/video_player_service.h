#pragma once

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "platform/video_player.h"
#include "runtime/cells.h"
#include "runtime/exception.h"

namespace zolt {

// Gives the video player of a URL.
class VideoPlayerService {
 public:
  virtual ~VideoPlayerService() = default;
  // A new player for the URL, not yet initialised.
  virtual QCoro::Task<std::shared_ptr<VideoPlayer>> getControllerForVideo(std::string url) = 0;
};

// Has no service of its own: the composition root (or a test) supplies one by overriding it.
inline const ComputedCell<std::shared_ptr<VideoPlayerService>> videoPlayerService{
    [](Ref&) -> std::shared_ptr<VideoPlayerService> { throw Exception("videoPlayerService is not implemented"); },
    Lifetime::keepAlive};

}  // namespace zolt
