/*
 * Drives the prescription categories page model against a fake repository and checks what the page
 * would show and where a tap leads. A test first programs the repository's segments, then attaches
 * the model and drains the scheduler, which takes the model from its loading face to content or
 * error. The section and card positions given to chooseExercise become a stored pick, a route
 * change and a usage count, which the tests read back from the container.
 */
#include <gtest/gtest.h>

#include "ui/module_context.h"
#include "app/exit_sdk.h"
#include "ui/navigator.h"
#include "features/prescriptions/data/exercises_repository.h"
#include "features/prescriptions/domain/prescription_categories_controller.h"
#include "features/prescriptions/domain/selected_prescribed_exercise_index.h"
#include "features/prescriptions/presentation/prescription_categories/prescription_categories_page_model.h"
#include "features/prescriptions/domain/prescription_fixtures.h"
#include "navigation/route_table.h"
#include "persistence/usage_data_manager.h"
#include "support/fake_exercises_repository.h"
#include "support/module_fixture.h"

namespace zolt {
namespace {

using namespace testing_prescriptions;

class PrescriptionCategoriesPageModelTest : public ::testing::Test {
 protected:
  PrescriptionCategoriesPageModelTest() {
    f.configure(R"({"apiKey":"k","userId":"u","startingPage":"prescriptions"})");
  }
  // The repository's answer must be programmed before this call, since draining the scheduler
  // completes the load.
  void open() {
    model.attach(context);
    f.scheduler.runUntilIdle();
  }
  QString label(int section) {
    return model.sections()->data(model.sections()->index(section), PrescriptionSectionListModel::LabelRole).toString();
  }

  std::shared_ptr<FakeExercisesRepository> repository = std::make_shared<FakeExercisesRepository>();
  // Declaration order matters: navigator and context are built from this container, so it has to
  // come before them, and C++ destroys the model first and the container after it.
  ModuleFixture f{{exercisesRepository.overrideWith(
      [this](Ref&) -> std::shared_ptr<IExercisesRepository> { return repository; })}};
  Navigator navigator{f.container, [this] { exitSDK(f.container); }};
  ModuleContext context{f.container, nullptr, &navigator};
  PrescriptionCategoriesPageModel model;
};

TEST_F(PrescriptionCategoriesPageModelTest, ShowsOneSectionPerSegmentWithItsCards) {
  PrescribedExercise noPicture = exercise(11);
  noPicture.exerciseImage = "";
  PrescribedExercise withPicture = exercise(10);
  withPicture.exerciseImage = "http://media/10.jpg";
  // Segment 2 has no exercises and yields no section, so three segments give two rows, and row 1
  // is segment 3 with its one card, Exercise 12.
  repository->segments.returns({segment(1, {withPicture, noPicture}, "Upper back"), segment(2, {}),
                                BodySegmentExercise{3, "GREEN", "", {exercise(12)}}});
  EXPECT_EQ(model.face(), PrescriptionCategoriesPageModel::Face::Loading);
  open();
  ASSERT_EQ(model.face(), PrescriptionCategoriesPageModel::Face::Content);
  EXPECT_FALSE(model.empty());
  ASSERT_EQ(model.sections()->rowCount(), 2);
  EXPECT_EQ(label(0), "UPPER BACK");
  EXPECT_EQ(label(1), "");  // an empty label keeps its (empty) heading line
  EXPECT_EQ(model.sections()->card(0, 0)->name(), "Exercise 10");
  EXPECT_EQ(model.sections()->card(0, 0)->image(), "http://media/10.jpg");
  EXPECT_EQ(model.sections()->card(0, 1)->image(), "");
  EXPECT_EQ(model.sections()->card(1, 0)->name(), "Exercise 12");
  EXPECT_EQ(model.sections()->card(1, 1), nullptr);
}

TEST_F(PrescriptionCategoriesPageModelTest, TheFooterHasItsShadowFromThreeSegments) {
  // Two and three are the values on either side of the limit, and zero also covers the empty page.
  for (const auto& [count, shadow] : {std::pair{0, false}, {2, false}, {3, true}, {4, true}}) {
    std::vector<BodySegmentExercise> segments;
    for (int i = 0; i < count; ++i) segments.push_back(segment(i + 1, {exercise(i + 10)}));
    repository->segments.returns(segments);
    PrescriptionCategoriesPageModel page;
    // The container outlives the rounds, so the controller is invalidated to make the new page
    // load this round's segments instead of those kept from the round before.
    f.container.invalidate(prescriptionCategoriesController);
    page.attach(context);
    f.scheduler.runUntilIdle();
    EXPECT_EQ(page.footerShadow(), shadow) << count;
    EXPECT_EQ(page.empty(), count == 0) << count;
  }
}

TEST_F(PrescriptionCategoriesPageModelTest, ATapStoresThePickOpensTheWalkthroughAndCountsAView) {
  // Exercise 10 stands in both segments, so the pick has to carry the segment id as well: section
  // 1, card 1 gives {2, 10}, while section 0, card 0 gives {1, 10}.
  repository->segments.returns({segment(1, {exercise(10)}), segment(2, {exercise(11), exercise(10)})});
  open();
  model.chooseExercise(1, 1);
  EXPECT_EQ(f.container.read(selectedPrescribedExerciseIndex), (PrescribedExercisePick{{2, 10}}));
  EXPECT_EQ(navigator.currentLocation(), QString(routes::prescription));
  EXPECT_EQ(f.container.read(usageDataManager).exercisesViewed, 1);

  navigator.pop();
  model.chooseExercise(0, 0);
  EXPECT_EQ(f.container.read(selectedPrescribedExerciseIndex), (PrescribedExercisePick{{1, 10}}));
  EXPECT_EQ(f.container.read(usageDataManager).exercisesViewed, 2);

  model.chooseExercise(5, 0);  // no such card: nothing happens
  EXPECT_EQ(f.container.read(usageDataManager).exercisesViewed, 2);
}

TEST_F(PrescriptionCategoriesPageModelTest, AFailedLoadShowsTheErrorPage) {
  repository->segments.fails("segments down");
  open();
  EXPECT_EQ(model.face(), PrescriptionCategoriesPageModel::Face::Error);
  EXPECT_EQ(model.errorText(), "Exception: segments down");
  // A failed load leaves no cards, so the tap must be ignored and the view count stay at zero.
  model.chooseExercise(0, 0);
  EXPECT_EQ(f.container.read(usageDataManager).exercisesViewed, 0);
}

}  // namespace
}  // namespace zolt
