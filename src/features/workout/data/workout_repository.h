#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "features/workout/data/equipment.h"
#include "features/workout/data/template_attributes.h"
#include "features/workout/data/workout.h"
#include "features/workout/data/workout_template.h"
#include "runtime/cells.h"
#include "services/api_client.h"
#include "services/http_client.h"

namespace zolt {

class IWorkoutRepository {
 public:
  virtual ~IWorkoutRepository() = default;
  // The pre-made catalogue; with tags, the query "tags" asks the backend for those templates only.
  virtual QCoro::Task<std::vector<WorkoutTemplate>> getPregeneratedWorkouts(
      std::optional<std::string> tags = std::nullopt) = 0;
  // A workout generated for the user from a pre-made template.
  virtual QCoro::Task<Workout> getWorkout(std::string userId, std::int64_t workoutTemplateId) = 0;
  // A workout generated from the Session Builder's answers, sent as the query in the given order.
  virtual QCoro::Task<Workout> getWorkoutFromAttributes(HttpClient::Query queryParameters) = 0;
  virtual QCoro::Task<TemplateAttributes> fetchTemplateAttributes() = 0;
  virtual QCoro::Task<std::vector<Equipment>> fetchEquipment() = 0;
};

// The workout endpoints of the backend: one GET each, through the backend's envelope.
class WorkoutRepository final : public IWorkoutRepository {
 public:
  explicit WorkoutRepository(HttpClient client) : client_(std::move(client)) {}
  QCoro::Task<std::vector<WorkoutTemplate>> getPregeneratedWorkouts(
      std::optional<std::string> tags = std::nullopt) override;
  QCoro::Task<Workout> getWorkout(std::string userId, std::int64_t workoutTemplateId) override;
  QCoro::Task<Workout> getWorkoutFromAttributes(HttpClient::Query queryParameters) override;
  QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override;
  QCoro::Task<std::vector<Equipment>> fetchEquipment() override;

 private:
  HttpClient client_;
};

// Lives as long as the module.
inline const ComputedCell<std::shared_ptr<IWorkoutRepository>> workoutRepository{
    [](Ref& ref) -> std::shared_ptr<IWorkoutRepository> {
      return std::make_shared<WorkoutRepository>(ref.watch(httpClient));
    },
    Lifetime::keepAlive};

}  // namespace zolt
