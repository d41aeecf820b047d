/*
 * Walks the builder, loading and overview page models through the flow a user takes, on one
 * container, one navigator and a fake repository. The builder turns taps into answers and, once
 * they are valid, pushes the loading page; that page waits for the workout and is then replaced by
 * the overview, or shows an error from which the user goes back. The tests create the loading and
 * overview models by hand and compare the navigator's stack to see where the flow went. The pages
 * share the workout through the loading controller, which has to stay alive from one to the next.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ui/module_context.h"
#include "app/exit_sdk.h"
#include "ui/navigator.h"
#include "features/workout/domain/buildr_session_loading_controller.h"
#include "features/workout/domain/selected_workout_id.h"
#include "features/workout/presentation/workout_buildr/buildr_session_input_page_model.h"
#include "features/workout/presentation/workout_buildr/buildr_session_loading_page_model.h"
#include "features/workout/presentation/workout_buildr/buildr_session_overview_page_model.h"
#include "persistence/usage_data_manager.h"
#include "support/fake_workout_repository.h"
#include "support/module_fixture.h"
#include "../workout_test_data.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

using namespace workout_test;

// The builder page opened from the directory, with a fake repository behind it.
class BuildrPagesTest : public ::testing::Test {
 protected:
  BuildrPagesTest() {
    serveBuilderAndWorkouts(*repository);
    f.configure(R"({"apiKey":"k","userId":"u"})");
    // The route is pushed before the builder attaches, so the stack starts as the root and the
    // directory, and later pages land on top of them.
    navigator.push(std::string("/workout"), {});
    builder.attach(context);
  }
  std::vector<std::string> stack() const {
    // The bottom of the stack comes first, so the last entry is the page on show.
    std::vector<std::string> out;
    for (const auto& page : navigator.router().stack()) out.push_back(page.location);
    return out;
  }
  // The loading page as the view makes it once the builder pushed its route.
  void openLoading() {
    loading = std::make_unique<BuildrSessionLoadingPageModel>();
    loading->attach(context);
  }

  std::shared_ptr<FakeWorkoutRepository> repository = std::make_shared<FakeWorkoutRepository>();
  ModuleFixture f{
      {workoutRepository.overrideWith([this](Ref&) -> std::shared_ptr<IWorkoutRepository> { return repository; })}};
  Navigator navigator{f.container, [this] { exitSDK(f.container); }};
  ModuleContext context{f.container, nullptr, &navigator};
  BuildrSessionInputPageModel builder;
  // A pointer, unlike the builder, since this page comes into being in the middle of a test and
  // one test destroys it before the end.
  std::unique_ptr<BuildrSessionLoadingPageModel> loading;
};

TEST_F(BuildrPagesTest, TilesOpenInOrderAndBuildSessionFollowsValidity) {
  ASSERT_EQ(builder.face(), BuildrSessionInputPageModel::Face::Content);
  // Kept for the whole test: the pointers are expected to stay the same while the tiles behind
  // them change.
  const auto questions = builder.questions();
  ASSERT_EQ(questions.size(), 4);
  EXPECT_EQ(questions[0]->type(), "Time");
  EXPECT_EQ(questions[0]->icon(), "qrc:/assets/clock_icon.svg");
  EXPECT_EQ(questions[1]->answerLabels(), (QStringList{"Yoga Mat", "Jump Rope", "Band"}));
  EXPECT_EQ(questions[2]->buttonSize(), QSize(350, 53));
  EXPECT_EQ(questions[3]->buttonSize(), QSize(93, 166));
  EXPECT_EQ(questions[1]->buttonSize(), QSize(140, 40));
  EXPECT_EQ(questions[0]->buttonSize(), QSize(75, 75));
  const auto openable = [&] {
    std::vector<bool> out;
    for (auto* q : builder.questions()) out.push_back(q->canOpen());
    return out;
  };
  EXPECT_EQ(openable(), (std::vector<bool>{true, false, false, false}));

  // The page model takes positions, not ids: answers 0 and 2 of question 1 are Yoga Mat and Band,
  // whose ids are 4 and 2.
  builder.toggleAnswer(0, 1);
  builder.toggleAnswer(1, 0);
  builder.toggleAnswer(1, 2);
  // The first tile can be opened from the start; a later one needs an answer in the tile directly
  // before it. With time and equipment answered the body area opens too, but focus still waits for
  // the body area.
  EXPECT_EQ(openable(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(questions[1]->answersSelected(), "Yoga Mat\nBand");
  EXPECT_EQ(questions[1]->answerSelected(), (QList<bool>{true, false, true}));
  EXPECT_FALSE(builder.valid());  // three answers
  builder.toggleAnswer(2, 0);
  EXPECT_TRUE(builder.valid());
  EXPECT_EQ(openable(), (std::vector<bool>{true, true, true, true}));
  builder.toggleAnswer(0, 1);  // clearing the length closes the way to the equipment tile
  // The body area stays open because the equipment before it is still answered: the rule looks one
  // tile back and not at the whole chain.
  EXPECT_EQ(openable(), (std::vector<bool>{true, false, true, true}));
  EXPECT_FALSE(builder.valid());
  EXPECT_EQ(builder.questions(), questions);  // the same tiles follow their questions
}

TEST_F(BuildrPagesTest, BuildSessionClosesEveryTileForgetsTheTemplateAndOpensTheLoadingPage) {
  f.container.notifier(selectedWorkoutId).set(42);
  builder.buildSession();  // not valid yet: nothing happens
  EXPECT_EQ(builder.listKey(), "list-questions-0");
  EXPECT_EQ(stack(), (std::vector<std::string>{"/", "/workout"}));

  // 10 min, Yoga Mat, Jump Rope and Core make the four answers that validity needs; the focus
  // stays unanswered.
  for (auto [q, a] : {std::pair{0, 0}, {1, 0}, {1, 1}, {2, 1}}) builder.toggleAnswer(q, a);
  builder.buildSession();
  // The number in the key rises by one with the accepted call, after staying at 0 for the refused
  // one above.
  EXPECT_EQ(builder.listKey(), "list-questions-1");
  EXPECT_EQ(f.container.read(selectedWorkoutId), std::nullopt);
  EXPECT_EQ(stack(), (std::vector<std::string>{"/", "/workout", "/buildr-session-loading"}));
}

TEST_F(BuildrPagesTest, TheOverviewReplacesTheLoadingPageAndShowsTheWorkout) {
  for (auto [q, a] : {std::pair{0, 0}, {1, 0}, {1, 1}, {2, 1}}) builder.toggleAnswer(q, a);
  builder.buildSession();
  // Attaching the loading page starts the two-second wait, so it has to happen before the clock is
  // moved.
  openLoading();
  EXPECT_EQ(loading->face(), BuildrSessionLoadingPageModel::Face::Loading);
  f.scheduler.advance(2s);
  EXPECT_EQ(loading->face(), BuildrSessionLoadingPageModel::Face::Ready);
  EXPECT_EQ(stack(), (std::vector<std::string>{"/", "/workout", "/buildr-session-overview"}));
  // The builder came back with fresh questions, nothing selected.
  for (auto* q : builder.questions()) EXPECT_FALSE(q->answered()) << q->type().toStdString();

  BuildrSessionOverviewPageModel overview;
  // The overview attaches while the loading page still exists, so the loading controller keeps a
  // listener throughout. In the other order it would be left without one, and the workout could go
  // with it.
  overview.attach(context);
  loading.reset();  // the replaced page goes away
  f.scheduler.runUntilIdle();
  ASSERT_TRUE(overview.hasWorkout());
  EXPECT_TRUE(overview.canGoBack());
  EXPECT_EQ(overview.areaOfBody(), "FULL BODY");
  EXPECT_EQ(overview.name(), "Full Body Blast");
  EXPECT_EQ(overview.durationText(), "30 minutes");  // 1800 seconds
  EXPECT_EQ(overview.exercisesText(), "5 exercises");
  EXPECT_EQ(overview.modality(), "Strength");
  EXPECT_EQ(overview.equipmentText(), "None");
  const auto* rows = overview.rows();
  // Two headings and five exercises: rows 0 and 4 are headings, rows 1 to 3 belong to the first
  // block and rows 5 and 6 to the second.
  ASSERT_EQ(rows->rowCount(), 7);  // each block once, whatever its repetitions
  EXPECT_EQ(rows->rowAt(0).text, "WARM UP");
  EXPECT_EQ(rows->rowAt(3).text, "Plank");
  EXPECT_EQ(rows->rowAt(4).text, "MAIN");

  overview.showVideoDialog(0);  // a heading has no video
  EXPECT_FALSE(overview.videoDialogOpen());
  // Row numbers count the headings too, so row 5 is the first exercise under MAIN.
  overview.showVideoDialog(5);
  EXPECT_TRUE(overview.videoDialogOpen());
  EXPECT_EQ(overview.videoDialogName(), "Push Up");
  overview.closeVideoDialog();
  EXPECT_FALSE(overview.videoDialogOpen());

  overview.getStarted();
  EXPECT_EQ(f.container.read(usageDataManager).workoutsStarted, 1);
  EXPECT_EQ(navigator.currentLocation(), "/workout-session-screen");
  EXPECT_TRUE(f.container.exists(buildrSessionLoadingController));  // the session reads it
}

TEST_F(BuildrPagesTest, AFailedGenerationShowsTheErrorFaceAndGoBackReturnsToTheBuilder) {
  // Programmed before the build, because the call goes out at the end of the two seconds advanced
  // below.
  repository->workoutFromAttributes.fails("no exercise fits");
  for (auto [q, a] : {std::pair{0, 0}, {1, 0}, {1, 1}, {2, 1}}) builder.toggleAnswer(q, a);
  builder.buildSession();
  openLoading();
  f.scheduler.advance(2s);
  EXPECT_EQ(loading->face(), BuildrSessionLoadingPageModel::Face::Error);
  // After a failure the loading page is still on the stack, not replaced, so going back takes off
  // that one page and uncovers the builder.
  loading->goBack();
  EXPECT_EQ(stack(), (std::vector<std::string>{"/", "/workout"}));
}

}  // namespace
}  // namespace zolt
