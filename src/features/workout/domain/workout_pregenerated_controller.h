#pragma once

#include <optional>
#include <vector>

#include "features/workout/data/workout_category.h"
#include "features/workout/data/workout_template.h"
#include "features/workout/domain/workout_pregenerated_state.h"
#include "runtime/cells.h"
#include "runtime/json_decoding.h"

namespace zolt {

// Loads the pre-made workouts: the recommended ones, then the full catalogue, grouped by the
// host's categories when it gave any. Reloads when the host's categories change.
class WorkoutPregeneratedController : public AsyncNotifier<WorkoutPregeneratedState> {
 public:
  QCoro::Task<WorkoutPregeneratedState> build() override;

  // The host's categories, strictly: an element that is no object or breaks the category's
  // rules fails with a decoding error naming it. None reads as no categories.
  static std::vector<WorkoutCategory> readHostCategories(const std::optional<std::vector<Json>>& elements);

  // The page's state from both lists: with categories, each category that shares a tag (exactly,
  // case counts) with some template holds those templates in catalogue order, and the full list
  // is emptied; without, the full list stays.
  static WorkoutPregeneratedState arrange(std::vector<WorkoutTemplate> recommended, std::vector<WorkoutTemplate> all,
                                          const std::vector<WorkoutCategory>& categories);
};

inline const AsyncNotifierCell<WorkoutPregeneratedController> workoutPregeneratedController{Lifetime::autoDispose};

}  // namespace zolt
