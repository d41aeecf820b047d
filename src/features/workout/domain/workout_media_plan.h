#pragma once

#include <string>
#include <vector>

#include "common_widgets/playback/media_preparation.h"
#include "features/workout/data/workout.h"

namespace zolt {

// What a session of the workout needs, in the order it needs it: for each exercise as the session
// first meets it, its video, spoken name, form tips and picture; then the bundled cue sounds.
MediaPlan workoutMediaPlan(const Workout& workout);

}  // namespace zolt
