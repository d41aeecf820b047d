/*
 * Checks the rules the walkthrough is built on, without a container or a clock. Segments are
 * flattened into one sequence of exercise copies, each marked with its segment, and a pick is then
 * turned into an index in that sequence. The state is a value with two variants, compared, hashed,
 * printed and dispatched by variant and content.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "features/prescriptions/domain/prescription_overview_state.h"
#include "features/prescriptions/domain/prescription_sequence.h"
#include "prescription_fixtures.h"

namespace zolt {
namespace {

using namespace testing_prescriptions;

// Takes the exercise by value, so the mark goes on a copy and the caller's exercise stays as it
// was.
PrescribedExercise under(std::int64_t segmentId, PrescribedExercise e) {
  e.bodySegmentId = segmentId;
  return e;
}

TEST(PrescriptionSequenceTest, FlattensSegmentsInOrderWithCopiesCarryingTheirSegment) {
  // Segment 3 is empty and adds nothing, while exercise 10 appears twice and must stay two
  // entries, told apart by segment 2 and 4.
  const std::vector segments{segment(2, {exercise(10), exercise(11)}), segment(3, {}), segment(4, {exercise(10)})};
  EXPECT_EQ(flattenPrescriptions(segments),
            (std::vector{under(2, exercise(10)), under(2, exercise(11)), under(4, exercise(10))}));
  EXPECT_TRUE(flattenPrescriptions({}).empty());
}

TEST(PrescriptionSequenceTest, ThePickSelectsTheCopyOfTheTappedSegment) {
  // Gives the sequence 2/10, 2/11, 4/10 at indexes 0, 1 and 2.
  const auto sequence = flattenPrescriptions({segment(2, {exercise(10), exercise(11)}), segment(4, {exercise(10)})});
  const struct {
    PrescribedExercisePick pick;
    std::optional<std::size_t> index;
  } cases[] = {
      {{{2, 10}}, 0},
      {{{4, 10}}, 2},                      // the same exercise, tapped under the second segment
      {{{2, 11}}, 1},
      {{{4, 11}}, std::nullopt},           // not under that segment
      {{{9, 10}}, std::nullopt},           // the segment is gone
      {{{std::nullopt, std::nullopt}}, std::nullopt},  // nothing picked yet
      {{{2, std::nullopt}}, std::nullopt},
  };
  // The failure message shows the pick's segment id, or -1 where there is none.
  for (const auto& c : cases) {
    EXPECT_EQ(indexOfPick(sequence, c.pick), c.index) << c.pick.begin()->first.value_or(-1);
  }
  EXPECT_EQ(indexOfPick({}, {{2, 10}}), std::nullopt);
}

TEST(PrescriptionOverviewStateTest, VariantsCompareHashPrintAndDispatch) {
  PrescribedExercise e;
  e.id = 1;
  e.name = "Squat";
  const auto preview = PrescriptionOverviewState::prescribedExercisePreview(5, e);
  const auto info = PrescriptionOverviewState::prescribedExerciseInfo(e);

  EXPECT_EQ(preview, PrescriptionOverviewState::prescribedExercisePreview(5, e));
  // The seconds are part of the value: the same exercise with 4 s left is another state.
  EXPECT_NE(preview, PrescriptionOverviewState::prescribedExercisePreview(4, e));
  EXPECT_NE(preview, info);
  EXPECT_NE(info, PrescriptionOverviewState::prescribedExerciseInfo(e.copyWith({.id = 2})));
  EXPECT_EQ(info.hash(), PrescriptionOverviewState::prescribedExerciseInfo(e).hash());
  EXPECT_NE(preview.hash(), info.hash());

  EXPECT_EQ(preview.toString(),
            "PrescriptionOverviewState.prescribedExercisePreview(seconds: 5, prescribedExercise: " + e.toString() + ")");
  EXPECT_EQ(info.toString(), "PrescriptionOverviewState.prescribedExerciseInfo(prescribedExercise: " + e.toString() + ")");

  // Both handlers have to return the same type; the preview's also receives the seconds.
  const auto which = [](const PrescriptionOverviewState& s) {
    return s.when([](int seconds, const PrescribedExercise& x) { return "preview " + std::to_string(seconds) + " " + x.name; },
                  [](const PrescribedExercise& x) { return "info " + x.name; });
  };
  EXPECT_EQ(which(preview), "preview 5 Squat");
  EXPECT_EQ(which(info), "info Squat");
}

}  // namespace
}  // namespace zolt
