#pragma once

#include <string>
#include <vector>

#include "features/health_score/data/health_score_repository.h"
#include "support/fake_call.h"

namespace zolt {

// The health score repository as a test sets it up; see FakeCall for answers, delays and calls.
class FakeHealthScoreRepository final : public IHealthScoreRepository {
 public:
  QCoro::Task<int> getUserHealthScore(std::string userId) override { return score(std::move(userId)); }
  QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(std::string userId) override {
    return flags(std::move(userId));
  }

  std::vector<std::string> journal;  // every call in order: "score u1", "flags u1"
  FakeCall<int, std::string> score{journal, "score"};
  FakeCall<std::vector<UserBodyFlag>, std::string> flags{journal, "flags"};
};

}  // namespace zolt
