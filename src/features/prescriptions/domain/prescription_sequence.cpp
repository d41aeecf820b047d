/*
 * Lays the nested prescription list out as one flat order and finds the pick in it; the segment id
 * stamped on each copy is what the search matches on.
 */
#include "features/prescriptions/domain/prescription_sequence.h"

namespace zolt {

std::vector<PrescribedExercise> flattenPrescriptions(const std::vector<BodySegmentExercise>& segments) {
  std::vector<PrescribedExercise> sequence;
  for (const auto& segment : segments)
    for (const auto& exercise : segment.prescribedExecises)
      sequence.push_back(exercise.copyWith({.bodySegmentId = segment.bodySegmentId}));
  return sequence;
}

std::optional<std::size_t> indexOfPick(const std::vector<PrescribedExercise>& sequence,
                                       const PrescribedExercisePick& pick) {
  if (pick.size() != 1) return std::nullopt;
  const auto& [segmentId, exerciseId] = *pick.begin();
  // The unpicked state is one entry with both sides empty, so it passes the size check and is
  // turned away here.
  if (!segmentId || !exerciseId) return std::nullopt;
  // For pairs (1, 7), (2, 7) and the pick 2 to 7 this gives 1; the exercise id alone would stop at
  // 0.
  for (std::size_t i = 0; i < sequence.size(); ++i)
    if (sequence[i].bodySegmentId == *segmentId && sequence[i].id == *exerciseId) return i;
  return std::nullopt;
}

}  // namespace zolt
