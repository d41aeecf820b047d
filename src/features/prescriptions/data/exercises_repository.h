#pragma once

#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "features/prescriptions/data/body_segment_exercise.h"
#include "runtime/cells.h"
#include "services/api_client.h"

namespace zolt {

class IExercisesRepository {
 public:
  virtual ~IExercisesRepository() = default;
  virtual QCoro::Task<std::vector<BodySegmentExercise>> getUserBodySegmentExercises(std::string userId) = 0;
};

// The exercises prescribed to a user, grouped by body segment, from the backend.
class ExercisesRepository final : public IExercisesRepository {
 public:
  explicit ExercisesRepository(HttpClient client) : client_(std::move(client)) {}
  // In the backend's order; a null "result" is an empty list. Equipment exercises are left out.
  QCoro::Task<std::vector<BodySegmentExercise>> getUserBodySegmentExercises(std::string userId) override;

 private:
  HttpClient client_;
};

// Lives as long as the module.
inline const ComputedCell<std::shared_ptr<IExercisesRepository>> exercisesRepository{
    [](Ref& ref) -> std::shared_ptr<IExercisesRepository> {
      return std::make_shared<ExercisesRepository>(ref.watch(httpClient));
    },
    Lifetime::keepAlive};

}  // namespace zolt
