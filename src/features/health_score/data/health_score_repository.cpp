/*
 * Fetches a user's score and flags with two GET requests, each handing repositoryCall a path, a
 * user_id query and a lambda that turns the JSON answer into the method's result type.
 */
#include "features/health_score/data/health_score_repository.h"

#include "services/repository_call.h"

namespace zolt {

QCoro::Task<int> HealthScoreRepository::getUserHealthScore(std::string userId) {
  // An answer without "movement_health_score" gives 0, so a caller cannot tell a missing score
  // from a real 0.
  return repositoryCall<int>(client_, "getUserHealthScore",
                             RepositoryRequest::get("/api/v1/movement_health/score", {{"user_id", userId}}),
                             [](const JsonReader& result) { return result.optional<int>("movement_health_score", 0); });
}

QCoro::Task<std::vector<UserBodyFlag>> HealthScoreRepository::getUserBodyFlags(std::string userId) {
  return repositoryCall<std::vector<UserBodyFlag>>(
      client_, "getUserBodyFlags",
      RepositoryRequest::get("/api/v1/body_segments/user_body_flags", {{"user_id", userId}}),
      [](const JsonReader& result) { return result.listOf<UserBodyFlag>(); });
}

}  // namespace zolt
