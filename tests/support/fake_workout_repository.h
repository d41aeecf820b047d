#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/workout/data/workout_repository.h"
#include "support/fake_call.h"

namespace zolt {

// The workout repository as a test sets it up; see FakeCall for answers, delays and calls.
class FakeWorkoutRepository final : public IWorkoutRepository {
 public:
  QCoro::Task<std::vector<WorkoutTemplate>> getPregeneratedWorkouts(std::optional<std::string> tags) override {
    return pregenerated(std::move(tags));
  }
  QCoro::Task<Workout> getWorkout(std::string userId, std::int64_t workoutTemplateId) override {
    return workout(std::move(userId), workoutTemplateId);
  }
  QCoro::Task<Workout> getWorkoutFromAttributes(HttpClient::Query queryParameters) override {
    return workoutFromAttributes(std::move(queryParameters));
  }
  QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override { return attributes(); }
  QCoro::Task<std::vector<Equipment>> fetchEquipment() override { return equipment(); }

  // Every call in order: "pregenerated recommended", "workout u 42", "attributes", "equipment".
  std::vector<std::string> journal;
  FakeCall<std::vector<WorkoutTemplate>, std::optional<std::string>> pregenerated{journal, "pregenerated"};
  FakeCall<Workout, std::string, std::int64_t> workout{journal, "workout"};
  FakeCall<Workout, HttpClient::Query> workoutFromAttributes{journal, "workoutFromAttributes"};
  FakeCall<TemplateAttributes> attributes{journal, "attributes"};
  FakeCall<std::vector<Equipment>> equipment{journal, "equipment"};
};

}  // namespace zolt
