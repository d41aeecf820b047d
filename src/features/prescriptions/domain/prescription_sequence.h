#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "features/prescriptions/data/body_segment_exercise.h"
#include "features/prescriptions/domain/selected_prescribed_exercise_index.h"

namespace zolt {

// The walkthrough's order: every exercise of every segment, segments in list order, each a copy
// that carries its segment's id (an exercise under two segments appears twice).
std::vector<PrescribedExercise> flattenPrescriptions(const std::vector<BodySegmentExercise>& segments);

// Where the pick is in the sequence: the copy of the tapped segment, matched by segment id and
// exercise id. None when nothing is picked or the pick is no longer in the list.
std::optional<std::size_t> indexOfPick(const std::vector<PrescribedExercise>& sequence,
                                       const PrescribedExercisePick& pick);

}  // namespace zolt
