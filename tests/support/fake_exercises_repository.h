#pragma once

#include <string>
#include <vector>

#include "features/prescriptions/data/exercises_repository.h"
#include "support/fake_call.h"

namespace zolt {

// The exercises repository as a test sets it up; see FakeCall for answers, delays and calls.
class FakeExercisesRepository final : public IExercisesRepository {
 public:
  QCoro::Task<std::vector<BodySegmentExercise>> getUserBodySegmentExercises(std::string userId) override {
    return segments(std::move(userId));
  }

  std::vector<std::string> journal;  // every call in order: "segments u1"
  FakeCall<std::vector<BodySegmentExercise>, std::string> segments{journal, "segments"};
};

}  // namespace zolt
