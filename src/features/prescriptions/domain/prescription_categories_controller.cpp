/*
 * Loads the user's body segments from the repository and drops those without exercises. The result
 * feeds both the list page and the walkthrough, so both see the same filtered segments.
 */
#include "features/prescriptions/domain/prescription_categories_controller.h"

#include <algorithm>

#include "features/prescriptions/data/exercises_repository.h"
#include "persistence/module_keys_manager.h"

namespace zolt {

std::vector<BodySegmentExercise> PrescriptionCategoriesController::withExercises(
    std::vector<BodySegmentExercise> segments) {
  // Segments with 2, 0 and 1 exercises leave the first and the third, in that order.
  std::erase_if(segments, [](const BodySegmentExercise& s) { return s.prescribedExecises.empty(); });
  return segments;
}

QCoro::Task<std::vector<BodySegmentExercise>> PrescriptionCategoriesController::build() {
  // Selects the user id alone, so a change to another key does not reload the list.
  const std::string userId = ref().watch(moduleKeysManager.select(&ModuleKeys::userId));
  const auto repository = ref().watch(exercisesRepository);
  const auto token = ref().buildToken();

  auto request = repository->getUserBodySegmentExercises(userId);
  std::vector<BodySegmentExercise> segments = co_await request;
  // A load superseded during the request stops here and returns no outdated list.
  token.throwIfAbandoned();
  co_return withExercises(std::move(segments));
}

}  // namespace zolt
