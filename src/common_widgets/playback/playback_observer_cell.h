#pragma once

// The playback observer as a cell, apart from the observer's own header so that the header hosts
// include carries none of the state container.
//
//   // composition root or test:
//   Container c(scheduler, {playbackObserver.overrideWithValue(myObserver)});
//   // an engine:
//   if (auto observer = ref().read(playbackObserver))
//     observer->onPlaybackEvent(PlaybackEvent::cue("workout", "half-way"));

#include <memory>

#include "common_widgets/playback/playback_observer.h"
#include "runtime/cells.h"

namespace zolt {

inline const ComputedCell<std::shared_ptr<PlaybackObserver>> playbackObserver{
    [](Ref&) { return std::shared_ptr<PlaybackObserver>(); }, Lifetime::keepAlive};

}  // namespace zolt
