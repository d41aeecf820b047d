/*
 * Describes each backend call as a GET request plus a function that decodes the result, and hands
 * both to repositoryCall together with the HTTP client. The methods are not coroutines themselves:
 * they return the task that repositoryCall gives them. No result is kept here, so calling a method
 * again builds a new request.
 */
#include "features/workout/data/workout_repository.h"

#include "services/repository_call.h"

namespace zolt {

QCoro::Task<std::vector<WorkoutTemplate>> WorkoutRepository::getPregeneratedWorkouts(std::optional<std::string> tags) {
  HttpClient::Query query;
  // Without tags the query stays empty; an empty but present text still adds the parameter.
  if (tags) query.emplace_back("tags", std::move(*tags));
  return repositoryCall<std::vector<WorkoutTemplate>>(
      client_, "getPregeneratedWorkouts", RepositoryRequest::get("/api/v1/workout_templates/list", std::move(query)),
      [](const JsonReader& result) { return result.listOf<WorkoutTemplate>(); });
}

// The template id goes into the path and the user id into the query: template 12 asks for
// /api/v1/workout_templates/12/generate_workout.
QCoro::Task<Workout> WorkoutRepository::getWorkout(std::string userId, std::int64_t workoutTemplateId) {
  return repositoryCall<Workout>(
      client_, "getWorkout",
      RepositoryRequest::get("/api/v1/workout_templates/" + std::to_string(workoutTemplateId) + "/generate_workout",
                             {{"user_id", std::move(userId)}}),
      [](const JsonReader& result) { return result.as<Workout>(); });
}

// The query is passed on as received, so the caller is responsible for its names, values and
// order.
QCoro::Task<Workout> WorkoutRepository::getWorkoutFromAttributes(HttpClient::Query queryParameters) {
  return repositoryCall<Workout>(
      client_, "getWorkoutFromAttributes",
      RepositoryRequest::get("/api/v1/workout_templates/generate_workout_from_attributes", std::move(queryParameters)),
      [](const JsonReader& result) { return result.as<Workout>(); });
}

QCoro::Task<TemplateAttributes> WorkoutRepository::fetchTemplateAttributes() {
  return repositoryCall<TemplateAttributes>(client_, "fetchTemplateAttributes",
                                            RepositoryRequest::get("/api/v1/workout_templates/attributes"),
                                            [](const JsonReader& result) { return result.as<TemplateAttributes>(); });
}

// This list lives under the exercises path, unlike the other calls, and is decoded as a list of
// Equipment.
QCoro::Task<std::vector<Equipment>> WorkoutRepository::fetchEquipment() {
  return repositoryCall<std::vector<Equipment>>(client_, "fetchEquipment",
                                                RepositoryRequest::get("/api/v1/exercises/equipment"),
                                                [](const JsonReader& result) { return result.listOf<Equipment>(); });
}

}  // namespace zolt
