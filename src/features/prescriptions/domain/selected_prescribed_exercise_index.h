#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "runtime/cells.h"

namespace zolt {

// The pick of the prescription list: one entry from the body segment's id to the exercise's id.
// Both sides are empty until the user picks an exercise.
using PrescribedExercisePick = std::map<std::optional<std::int64_t>, std::optional<std::int64_t>>;

class SelectedPrescribedExerciseIndex : public Notifier<PrescribedExercisePick> {
 public:
  PrescribedExercisePick build() override { return {{std::nullopt, std::nullopt}}; }
  // Replaces the pick with the exercise `exerciseId` as listed under the segment `bodySegmentId`.
  void pick(std::int64_t bodySegmentId, std::int64_t exerciseId) { setState({{bodySegmentId, exerciseId}}); }
};

// Lives as long as the module, so the pick outlasts the list page that made it.
inline const NotifierCell<SelectedPrescribedExerciseIndex> selectedPrescribedExerciseIndex{Lifetime::keepAlive};

}  // namespace zolt
