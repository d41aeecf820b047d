#pragma once

#include <vector>

#include "features/prescriptions/data/body_segment_exercise.h"
#include "runtime/cells.h"

namespace zolt {

// The configured user's body segments that have prescribed exercises, in the backend's order.
// A new user reloads it. The walkthrough plays the exercises of this same list.
class PrescriptionCategoriesController : public AsyncNotifier<std::vector<BodySegmentExercise>> {
 public:
  QCoro::Task<std::vector<BodySegmentExercise>> build() override;

  // The segments worth a section: those with at least one exercise, order kept.
  static std::vector<BodySegmentExercise> withExercises(std::vector<BodySegmentExercise> segments);
};

inline const AsyncNotifierCell<PrescriptionCategoriesController> prescriptionCategoriesController{
    Lifetime::autoDispose};

}  // namespace zolt
