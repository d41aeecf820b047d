/*
 * Loads the pre-made workouts and arranges them for their page. build reads the host's categories,
 * fetches the recommended list and then the full one, and passes all three to arrange, which
 * either groups the full list by shared tags or leaves it as it is.
 */
#include "features/workout/domain/workout_pregenerated_controller.h"

#include <string>

#include "features/workout/data/workout_repository.h"
#include "persistence/module_keys_manager.h"
#include "utils/helpers.h"

namespace zolt {

std::vector<WorkoutCategory> WorkoutPregeneratedController::readHostCategories(
    const std::optional<std::vector<Json>>& elements) {
  std::vector<WorkoutCategory> categories;
  // A missing list and an empty one give the same result, and arrange then keeps the full list.
  if (!elements) return categories;
  categories.reserve(elements->size());
  for (std::size_t i = 0; i < elements->size(); ++i) {
    // The path, such as $.workout_categories[2] for the third element, lets a decoding error point
    // at the element.
    const JsonReader element((*elements)[i], "$.workout_categories[" + std::to_string(i) + "]");
    element.requireType(element.isObject(), "object");
    categories.push_back(element.as<WorkoutCategory>());
  }
  return categories;
}

WorkoutPregeneratedState WorkoutPregeneratedController::arrange(std::vector<WorkoutTemplate> recommended,
                                                                std::vector<WorkoutTemplate> all,
                                                                const std::vector<WorkoutCategory>& categories) {
  std::vector<WorkoutCategory> matched;
  if (!categories.empty()) {
    for (const WorkoutCategory& category : categories) {
      std::vector<WorkoutTemplate> templates;
      for (const WorkoutTemplate& workoutTemplate : all) {
        // Copied and not moved, because a template can match several categories and then belongs
        // in each of them.
        if (elementsAppearInBothList(workoutTemplate.tags, category.tags)) templates.push_back(workoutTemplate);
      }
      // Categories without a match are left out.
      if (!templates.empty()) matched.push_back(WorkoutCategory{category.name, category.tags, std::move(templates)});
    }
    // Runs whenever categories were given, even if none matched, so a template that fits no
    // category appears only if it is also in recommended.
    all.clear();
  }
  return WorkoutPregeneratedState{std::move(recommended), std::move(matched), std::move(all)};
}

QCoro::Task<WorkoutPregeneratedState> WorkoutPregeneratedController::build() {
  const auto hostCategories = ref().watch(moduleKeysManager.select(&ModuleKeys::workoutCategories));
  const auto repository = ref().watch(workoutRepository);
  const auto token = ref().buildToken();
  // Decoded before the first request, so a malformed category fails the build without asking the
  // backend.
  const std::vector<WorkoutCategory> categories = readHostCategories(hostCategories);

  auto recommendedCall = repository->getPregeneratedWorkouts("recommended");
  std::vector<WorkoutTemplate> recommended = co_await recommendedCall;
  // Left or superseded: the full list is not asked for.
  token.throwIfAbandoned();
  auto allCall = repository->getPregeneratedWorkouts();
  std::vector<WorkoutTemplate> all = co_await allCall;
  token.throwIfAbandoned();
  co_return arrange(std::move(recommended), std::move(all), categories);
}

}  // namespace zolt
