/*
 * Produces the workout that a session plays. build gathers the template id, the builder's answers,
 * the user id and the repository, then waits, resets the builder and sends one of two requests.
 * The answers have to be copied before the wait, because the reset after it discards them. The two
 * free functions steer it through selectedWorkoutId, which build watches.
 */
#include "features/workout/domain/buildr_session_loading_controller.h"

#include <algorithm>

#include "features/workout/data/workout_repository.h"
#include "features/workout/domain/buildr_session_input_controller.h"
#include "features/workout/domain/selected_workout_id.h"
#include "features/workout/domain/valid_workout_buildr.h"
#include "persistence/module_keys_manager.h"
#include "runtime/scheduler.h"

namespace zolt {

// selected is taken by value, so it can be extended without touching the caller's list. A duration
// of 30, user "u1" and equipment 7 give duration, user_id and available_equipment[7], in that
// order.
HttpClient::Query BuildrSessionLoadingController::generationQuery(HttpClient::Query selected,
                                                                  const HttpClient::Query& selectedEquipment,
                                                                  const std::string& userId) {
  const bool hasUser = std::ranges::any_of(selected, [](const auto& entry) { return entry.first == "user_id"; });
  if (!hasUser) selected.emplace_back("user_id", userId);
  selected.insert(selected.end(), selectedEquipment.begin(), selectedEquipment.end());
  return selected;
}

QCoro::Task<Workout> BuildrSessionLoadingController::build() {
  const auto templateId = ref().watch(selectedWorkoutId);
  // Only read: the builder's cell is not created (nor loaded) for a pre-made workout.
  HttpClient::Query selected;
  HttpClient::Query selectedEquipment;
  if (ref().container().exists(buildrSessionInputController)) {
    try {
      auto& builder = ref().notifier(buildrSessionInputController);
      selected = builder.selected();
      selectedEquipment = builder.selectedEquipment();
    } catch (...) {
      // A builder whose load failed holds no questions, so no answers.
    }
  }
  const std::string userId = ref().watch(moduleKeysManager.select(&ModuleKeys::userId));
  const HttpClient::Query query = generationQuery(std::move(selected), selectedEquipment, userId);
  const auto repository = ref().watch(workoutRepository);
  Scheduler& scheduler = ref().scheduler();
  // Taken before the wait because it is used after it, when this build may no longer be the
  // current one.
  const LateRef late = ref().late();

  co_await delay(scheduler, kMinimumWait);
  // Left the page or superseded while waiting: nothing is reset and nothing is sent.
  late.invalidate(buildrSessionInputController);
  late.invalidate(validWorkoutBuildr);

  // A template id takes precedence: the query assembled above is then not sent.
  if (!templateId) {
    auto generation = repository->getWorkoutFromAttributes(query);
    co_return co_await generation;
  }
  auto generation = repository->getWorkout(userId, *templateId);
  co_return co_await generation;
}

void requestBuildrSession(Container& container) {
  container.notifier(selectedWorkoutId).set(std::nullopt);
  // Clearing the id changes nothing if it was already empty, so the cell is invalidated as well to
  // get a new generation.
  container.invalidate(buildrSessionLoadingController);
}

// Needs no invalidation for a newly chosen id, since build watches selectedWorkoutId.
void requestPregeneratedSession(Container& container, std::int64_t workoutTemplateId) {
  container.notifier(selectedWorkoutId).set(workoutTemplateId);
}

}  // namespace zolt
