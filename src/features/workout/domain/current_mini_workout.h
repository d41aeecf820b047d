#pragma once

#include "features/workout/data/workout_template.h"
#include "runtime/cells.h"
#include "runtime/exception.h"

namespace zolt {

// The pre-made workout of one entry of the minis page. It has no value of its own: each entry
// opens a child scope of the container that overrides it with the entry's template
// (currentMiniWorkout.overrideWithValue(template)), and the entry's control reads it there.
inline const ComputedCell<WorkoutTemplate> currentMiniWorkout{[](Ref&) -> WorkoutTemplate {
  throw Exception("currentMiniWorkout is read outside the scope of a pre-made workout entry");
}};

}  // namespace zolt
