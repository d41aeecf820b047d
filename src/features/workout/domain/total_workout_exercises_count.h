#pragma once

#include <cstdint>

#include "features/workout/domain/buildr_session_loading_controller.h"
#include "runtime/cells.h"

namespace zolt {

// The exercise slots of the generated workout, each counted once whatever its block's
// repetitions; 0 while there is no workout.
inline const ComputedCell<std::int64_t> totalWorkoutExercisesCount{[](Ref& ref) -> std::int64_t {
  const auto loaded = ref.watch(buildrSessionLoadingController);
  if (!loaded.value()) return 0;
  std::int64_t count = 0;
  for (const auto& block : loaded.value()->workoutTemplateBody.workoutBlocks)
    count += static_cast<std::int64_t>(block.workoutExercises.size());
  return count;
}};

}  // namespace zolt
