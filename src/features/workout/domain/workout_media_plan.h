#pragma once

#include <string>
#include <vector>

#include "common_widgets/playback/media_preparation.h"
#include "features/workout/data/workout.h"

namespace zolt {

// The bundled cue sounds of a workout session, in the order it first plays them.
const std::vector<std::string>& workoutCueSounds();

// What a session of the workout needs, in the order it needs it: for each exercise as the session
// first meets it, its video, spoken name, form tips and picture; then the bundled cue sounds.
MediaPlan workoutMediaPlan(const Workout& workout);

// The files of one exercise, in the same order: what an engine puts first when it moves on.
std::vector<std::string> exerciseMediaFiles(const ExerciseData& exercise);

}  // namespace zolt
