/*
 * Declares the interface through which the score and the flags are fetched, its implementation
 * over HttpClient, and the cell that hands it out typed as the interface, so that code using the
 * cell does not depend on the HTTP class.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "features/health_score/data/user_body_flag.h"
#include "runtime/cells.h"
#include "services/api_client.h"

namespace zolt {

class IHealthScoreRepository {
 public:
  // Lets an implementation be destroyed through a pointer to the interface.
  virtual ~IHealthScoreRepository() = default;
  virtual QCoro::Task<int> getUserHealthScore(std::string userId) = 0;
  virtual QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(std::string userId) = 0;
};

// The movement health score and the flagged body segments of a user, from the backend.
class HealthScoreRepository final : public IHealthScoreRepository {
 public:
  explicit HealthScoreRepository(HttpClient client) : client_(std::move(client)) {}
  QCoro::Task<int> getUserHealthScore(std::string userId) override;
  QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(std::string userId) override;

 private:
  HttpClient client_;
};

// Watches httpClient, so a changed client leads to a repository built on the new one.
inline const ComputedCell<std::shared_ptr<IHealthScoreRepository>> healthScoreRepository{
    [](Ref& ref) -> std::shared_ptr<IHealthScoreRepository> {
      return std::make_shared<HealthScoreRepository>(ref.watch(httpClient));
    }};

}  // namespace zolt
