#pragma once

// What a guided session plays from the network, in the order it plays it: the plan a page
// prepares before the session starts, and the files the session asks for first as it moves on.

#include <string>
#include <vector>

#include "common_widgets/playback/guided_session.h"
#include "common_widgets/playback/media_preparation.h"

namespace zolt {

// The video, spoken name and form tips of one exercise (empty addresses left out).
std::vector<std::string> guidedItemMedia(const GuidedItem& item);

// Every exercise's files from the current one on (then those before it, where the session wraps
// around), and the engine's bundled cue sounds.
MediaPlan guidedMediaPlan(const GuidedSession& session);

// The current exercise's files, then the next one's: what a moving session needs first.
std::vector<std::string> guidedMediaAhead(const GuidedSession& session);

}  // namespace zolt
