/*
 * Covers the state behind the prescriptions page: the loaded list of segments, the exercise last
 * picked, and the exercise that belongs to a single card. The list tests use a fake repository
 * that answers 10ms of virtual time after it is asked, so a test can step into the middle of a
 * load. The other two tests need no repository and work on a bare container.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "features/prescriptions/data/exercises_repository.h"
#include "features/prescriptions/domain/current_prescribed_execise.h"
#include "features/prescriptions/domain/prescription_categories_controller.h"
#include "features/prescriptions/domain/selected_prescribed_exercise_index.h"
#include "prescription_fixtures.h"
#include "support/fake_exercises_repository.h"
#include "support/module_fixture.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

using namespace testing_prescriptions;

class PrescriptionCategoriesControllerTest : public ::testing::Test {
 protected:
  PrescriptionCategoriesControllerTest() {
    f.configure(R"({"apiKey":"k","userId":"u1"})");
    // Listening starts u1's load before the test body runs, so a test that wants another user or a
    // failure has to make the controller load again.
    page = f.container.listen<LoadState<std::vector<BodySegmentExercise>>>(prescriptionCategoriesController,
                                                                          [](const auto*, const auto&) {});
  }
  LoadState<std::vector<BodySegmentExercise>> state() { return f.container.read(prescriptionCategoriesController); }

  // Declared ahead of fake, which takes f.scheduler while it is being built. The override looks
  // fake up through this and so must run after that.
  ModuleFixture f{{exercisesRepository.overrideWith(
      [this](Ref&) -> std::shared_ptr<IExercisesRepository> { return fake; })}};
  // Answers per user after a virtual delay, so a test can change the user mid-load.
  std::shared_ptr<FakeExercisesRepository> fake = [this] {
    auto repo = std::make_shared<FakeExercisesRepository>();
    // Segments 1 and 3 of u1 have no exercises and should be filtered out, while exercise 10 sits
    // in both 2 and 4 and should stay in both. User u2 has empty segments only.
    const std::map<std::string, std::vector<BodySegmentExercise>> segmentsOf = {
        {"u1", {segment(1, {}), segment(2, {exercise(10), exercise(11)}), segment(3, {}), segment(4, {exercise(10)})}},
        {"u2", {segment(5, {}), segment(6, {})}},
    };
    // Captured by value, since the table is local to this initialiser. An unknown user makes at()
    // throw.
    repo->segments.answers([segmentsOf](const std::string& userId) { return segmentsOf.at(userId); });
    repo->segments.answerAfter(f.scheduler, 10ms);
    return repo;
  }();
  Subscription page;
};

TEST_F(PrescriptionCategoriesControllerTest, KeepsOnlySegmentsWithExercisesInTheirOrder) {
  EXPECT_EQ(state().face(), LoadFace::loading);
  // One request is all this load makes, so a single delay of 10ms completes it.
  f.scheduler.advance(10ms);
  EXPECT_EQ(fake->segments.calls(), std::vector<std::string>{"u1"});
  EXPECT_EQ(*state().value(),
            (std::vector{segment(2, {exercise(10), exercise(11)}), segment(4, {exercise(10)})}));
}

TEST_F(PrescriptionCategoriesControllerTest, SegmentsWithoutExercisesOnlyGiveAnEmptyList) {
  f.configure(R"({"apiKey":"k","userId":"u2"})");
  f.scheduler.advance(30ms);
  // Having nothing left after the filter is a normal value, not an error. Stopping here also keeps
  // the next line from reading a value that is not there.
  ASSERT_EQ(state().face(), LoadFace::value);
  EXPECT_TRUE(state().value()->empty());
}

TEST_F(PrescriptionCategoriesControllerTest, AFailedLoadIsTheLoadsError) {
  // The failure is set after the first load has begun, so the controller is invalidated to start
  // one that meets it.
  fake->segments.fails("segments down");
  f.container.invalidate(prescriptionCategoriesController);
  f.scheduler.advance(10ms);
  EXPECT_EQ(state().face(), LoadFace::error);
  EXPECT_EQ(state().errorText(), "Exception: segments down");
}

TEST_F(PrescriptionCategoriesControllerTest, ANewUserReloadsAndTheEarlierLoadIsDropped) {
  // Half of u1's delay has passed, so its reply is still outstanding when the user changes.
  f.scheduler.advance(5ms);
  f.configure(R"({"apiKey":"k","userId":"u2"})");
  EXPECT_EQ(state().face(), LoadFace::loading);
  f.scheduler.advance(30ms);
  // Both users were asked for, in that order, yet the state holds u2's empty list. Had u1's late
  // reply been taken, segments 2 and 4 would be here.
  EXPECT_EQ(fake->segments.calls(), (std::vector<std::string>{"u1", "u2"}));
  EXPECT_TRUE(state().value()->empty());
}

TEST(SelectedPrescribedExerciseIndexTest, StartsWithNothingPickedAndHoldsOnlyTheLatestPick) {
  ModuleFixture f;
  using Pick = PrescribedExercisePick;
  EXPECT_EQ(f.container.read(selectedPrescribedExerciseIndex), (Pick{{std::nullopt, std::nullopt}}));
  f.container.notifier(selectedPrescribedExerciseIndex).pick(4, 10);
  // The second pick replaces both numbers of the first, leaving (2, 11) with nothing kept from (4,
  // 10).
  f.container.notifier(selectedPrescribedExerciseIndex).pick(2, 11);
  EXPECT_EQ(f.container.read(selectedPrescribedExerciseIndex), (Pick{{2, 11}}));
}

TEST(CurrentPrescribedExeciseTest, HasAValueOnlyInsideACardsScope) {
  ModuleFixture f;
  // There is no default exercise: reading it outside a card throws, so a forgotten scope shows up
  // at once.
  EXPECT_THROW(f.container.read(currentPrescribedExecise), Exception);
  // A child container with f.container as its parent, where the override applies to the child. It
  // is declared after f and so is destroyed before its parent.
  Container card(f.scheduler, {currentPrescribedExecise.overrideWithValue(exercise(7))}, &f.container);
  EXPECT_EQ(card.read(currentPrescribedExecise), exercise(7));
}

}  // namespace
}  // namespace zolt
