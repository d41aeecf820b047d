/*
 * Runs the exercise walkthrough page model on simulated time, with a fake repository and fake
 * audio behind it. The fixture loads one segment holding exercise 10 (30 seconds, two cues) and
 * exercise 11 (20 seconds); open() then stores a pick and attaches a page, which shows the picked
 * exercise from that list. From there the tests move the scheduler by seconds and watch how the
 * countdown, the audio settings, the instructions and the preview between exercises affect one
 * another.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ui/module_context.h"
#include "services/platform_cells.h"
#include "features/prescriptions/data/exercises_repository.h"
#include "features/prescriptions/domain/prescription_categories_controller.h"
#include "features/prescriptions/domain/prescription_fixtures.h"
#include "features/prescriptions/domain/prescription_overview_controller.h"
#include "features/prescriptions/domain/selected_prescribed_exercise_index.h"
#include "features/prescriptions/presentation/prescription_overview/prescription_overview_page_model.h"
#include "support/fake_audio_player.h"
#include "support/fake_exercises_repository.h"
#include "support/module_fixture.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

using namespace testing_prescriptions;

class PrescriptionOverviewPageModelTest : public ::testing::Test {
 protected:
  // The segments are programmed before the listen call starts the load, and the drain finishes it,
  // so a test body begins with the list in place.
  PrescriptionOverviewPageModelTest() {
    PrescribedExercise withTips = exercise(10, 30, "Cat-Cow");
    withTips.exerciseCues = {ExerciseCue{1, 10, "Breathe in", {}, {}}, ExerciseCue{2, 10, "Breathe out", {}, {}}};
    repository->segments.returns({segment(1, {withTips, exercise(11, 20)})});
    f.configure(R"({"apiKey":"k","userId":"u"})");
    // The subscription is kept in a member so that the list has a listener for the whole test,
    // also while no page is open.
    list = f.container.listen<LoadState<std::vector<BodySegmentExercise>>>(prescriptionCategoriesController,
                                                                          [](const auto*, const auto&) {});
    f.scheduler.runUntilIdle();
  }
  // The pick goes in before the page attaches, so the page starts on it. The page is returned as a
  // unique_ptr so that a test can destroy it to act out leaving.
  std::unique_ptr<PrescriptionOverviewPageModel> open(std::int64_t segmentId, std::int64_t exerciseId) {
    f.container.notifier(selectedPrescribedExerciseIndex).pick(segmentId, exerciseId);
    auto page = std::make_unique<PrescriptionOverviewPageModel>();
    page->attach(context);
    f.scheduler.runUntilIdle();
    return page;
  }

  std::shared_ptr<FakeExercisesRepository> repository = std::make_shared<FakeExercisesRepository>();
  std::shared_ptr<FakeAudioSession> session = std::make_shared<FakeAudioSession>();
  ModuleFixture f{{
      exercisesRepository.overrideWith([this](Ref&) -> std::shared_ptr<IExercisesRepository> { return repository; }),
      audioPlayerFactory.overrideWith([this](Ref&) -> std::shared_ptr<AudioPlayerFactory> { return players; }),
      audioSession.overrideWithValue(std::shared_ptr<AudioSession>(session)),
  }};
  // Built after f because it needs the fixture's scheduler. The override above can still name it,
  // as its lambda reads the member when it is called, not when f is constructed.
  std::shared_ptr<FakeAudioPlayerFactory> players = std::make_shared<FakeAudioPlayerFactory>(f.scheduler);
  ModuleContext context{f.container, nullptr, nullptr};
  Subscription list;
};

TEST_F(PrescriptionOverviewPageModelTest, ThePickedExerciseRunsAndCountsAsRunningFromItsFirstTick) {
  auto page = open(1, 10);
  EXPECT_EQ(page->face(), PrescriptionOverviewPageModel::Face::Info);
  EXPECT_EQ(page->exerciseName(), "Cat-Cow");
  EXPECT_EQ(page->duration(), 30);
  EXPECT_EQ(page->instructions(), (QStringList{"Breathe in", "Breathe out"}));
  EXPECT_FALSE(page->running());  // the first second, before the countdown's first tick
  page->openAudioSettings();       // so the sound button pauses nothing
  EXPECT_TRUE(page->audioSettingsOpen());
  page->closeAudioSettings();
  // The first tick falls at one second; from then on the audio settings have something to pause.
  f.scheduler.advance(1s);
  EXPECT_TRUE(page->running());

  page->openAudioSettings();  // pauses the running exercise
  EXPECT_FALSE(page->running());
  f.scheduler.advance(10s);
  page->closeAudioSettings();  // and the close button resumes it
  EXPECT_FALSE(page->audioSettingsOpen());
  EXPECT_TRUE(page->running());
}

TEST_F(PrescriptionOverviewPageModelTest, TheInstructionsHoldTheCountdownUntilTheyAreClosed) {
  auto page = open(1, 10);
  f.scheduler.advance(2s);
  page->toggleInstructions();
  EXPECT_TRUE(page->instructionsShown());
  EXPECT_FALSE(page->running());
  // Sixty seconds is twice the exercise's length, so a countdown that kept going would have run
  // out by now.
  f.scheduler.advance(60s);
  EXPECT_EQ(page->face(), PrescriptionOverviewPageModel::Face::Info);  // the clock held too
  page->toggleInstructions();
  EXPECT_TRUE(page->running());
}

TEST_F(PrescriptionOverviewPageModelTest, NextShowsThePreviewAndItsNextButtonStartsTheExercise) {
  auto page = open(1, 10);
  // Exercise 11 follows 10 in the same segment. The preview already carries its name, and closing
  // it early moves on to the exercise's own 20 seconds without waiting for the 5 to pass.
  page->setNextPrescribedExercise();
  EXPECT_EQ(page->face(), PrescriptionOverviewPageModel::Face::Preview);
  EXPECT_EQ(page->exerciseName(), "Exercise 11");
  EXPECT_EQ(page->previewSeconds(), 5);
  page->showPrescribedExerciseInfo();
  EXPECT_EQ(page->face(), PrescriptionOverviewPageModel::Face::Info);
  EXPECT_EQ(page->duration(), 20);
}

TEST_F(PrescriptionOverviewPageModelTest, LeavingStopsTheWalkthroughAndAPickNotListedShowsTheUnavailablePage) {
  auto page = open(1, 10);
  page.reset();
  // Drained so that work queued by the page's destruction is done before the controller is read.
  f.scheduler.runUntilIdle();
  EXPECT_TRUE(f.container.notifier(prescriptionOverviewController).isIdle());

  // Segment 1 exists but holds no exercise 99. Asking for the next exercise or the instructions
  // must leave such a page unchanged.
  auto missing = open(1, 99);
  EXPECT_EQ(missing->face(), PrescriptionOverviewPageModel::Face::Unavailable);
  missing->setNextPrescribedExercise();
  missing->toggleInstructions();
  EXPECT_EQ(missing->face(), PrescriptionOverviewPageModel::Face::Unavailable);
  EXPECT_FALSE(missing->instructionsShown());
}

}  // namespace
}  // namespace zolt
