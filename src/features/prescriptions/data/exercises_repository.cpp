/*
 * Fetches the user's exercises by body segment with one GET request that asks the backend to
 * exclude equipment exercises, and decodes the answer into a list.
 */
#include "features/prescriptions/data/exercises_repository.h"

#include "services/repository_call.h"

namespace zolt {

QCoro::Task<std::vector<BodySegmentExercise>> ExercisesRepository::getUserBodySegmentExercises(std::string userId) {
  // The fallback text names the operation in the singular: "Error getUserBodySegmentExercise".
  return repositoryCall<std::vector<BodySegmentExercise>>(
      client_, "getUserBodySegmentExercise",
      RepositoryRequest::get("/api/v1/body_segments/body_segment_exercises",
                             {{"user_id", std::move(userId)}, {"exclude_all_equipment", "true"}}),
      [](const JsonReader& result) -> std::vector<BodySegmentExercise> {
        // Handled before listOf, which reads a list, so a null answer counts as no segments.
        if (result.value().is_null()) return {};
        return result.listOf<BodySegmentExercise>();
      });
}

}  // namespace zolt
