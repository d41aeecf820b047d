/*
 * Checks the page model for ready-made workouts: which layout it picks and what its lists hold for
 * a given catalogue. Most tests write the catalogue as JSON text and pass it to open(), which sets
 * the host configuration and the fake repository before it attaches the model and lets the
 * scheduler run until idle. The results are then read by row and role, as a view would read them.
 * The failure test does these steps itself, since it needs a repository that fails.
 */
#include <gtest/gtest.h>

#include "ui/module_context.h"
#include "app/exit_sdk.h"
#include "ui/navigator.h"
#include "features/workout/domain/selected_workout_id.h"
#include "features/workout/presentation/workout_pregenerated/workout_pregenerated_page_model.h"
#include "support/fake_workout_repository.h"
#include "support/module_fixture.h"
#include "../workout_test_data.h"

namespace zolt {
namespace {

using namespace workout_test;
using Layout = WorkoutPregeneratedPageModel::Layout;

// The tags go in as raw JSON, so they must be array text such as [] or ["core"]. The name is put
// between quotes without escaping, so a quote or backslash in it would break the JSON.
std::string templateJson(std::int64_t id, const std::string& name, const std::string& tags) {
  return R"({"id":)" + std::to_string(id) + R"(,"name":")" + name +
         R"(","num_exercises":4,"modality":"Mobility","duration":12,"description":"Loosen up","tags":)" + tags + "}";
}

// Takes a JSON array, which is why callers put brackets around even a single template.
std::vector<WorkoutTemplate> templates(const std::string& json) {
  return JsonReader(parseJson(json)).listOf<WorkoutTemplate>();
}

QString role(const QAbstractListModel& model, int row, int role) {
  return model.data(model.index(row), role).toString();
}

class WorkoutPregeneratedPageModelTest : public ::testing::Test {
 protected:
  void open(const std::string& categories, const std::string& recommended, const std::string& all) {
    f.configure(R"({"apiKey":"k","userId":"u","workout_categories":)" + categories + "}");
    serveCatalogue(*repository, templates(recommended), templates(all));
    model.attach(context);
    f.scheduler.runUntilIdle();
  }

  // The order of these members matters: the navigator and the context are built from f.container,
  // so f comes before them, and destruction in reverse order takes the model down first.
  std::shared_ptr<FakeWorkoutRepository> repository = std::make_shared<FakeWorkoutRepository>();
  ModuleFixture f{
      {workoutRepository.overrideWith([this](Ref&) -> std::shared_ptr<IWorkoutRepository> { return repository; })}};
  Navigator navigator{f.container, [this] { exitSDK(f.container); }};
  ModuleContext context{f.container, nullptr, &navigator};
  WorkoutPregeneratedPageModel model;
};

TEST_F(WorkoutPregeneratedPageModelTest, WithoutCategoriesEveryWorkoutIsInTheGrid) {
  // Desk Reset is in both lists. Two rows in the grid mean that it holds the full list, not both
  // lists joined, which would give three.
  open("[]", "[" + templateJson(1, "Desk Reset", "[]") + "]",
       "[" + templateJson(1, "Desk Reset", "[]") + "," + templateJson(2, "Hips", "[]") + "]");
  EXPECT_EQ(model.face(), WorkoutPregeneratedPageModel::Face::Content);
  EXPECT_EQ(model.layout(), Layout::Grid);
  ASSERT_EQ(model.workouts()->rowCount(), 2);
  EXPECT_EQ(role(*model.workouts(), 1, MiniWorkoutListModel::NameRole), "Hips");
}

TEST_F(WorkoutPregeneratedPageModelTest, WithCategoriesTheRecommendedListThenOneRowPerMatchingCategory) {
  // No template carries the tag x, so two categories go in and one row comes out. Hips matches
  // neither category.
  open(R"([{"name":"Core","tags":["core"]},{"name":"None","tags":["x"]}])",
       "[" + templateJson(1, "Desk Reset", "[]") + "]",
       "[" + templateJson(2, "Plank Party", R"(["core"])") + "," + templateJson(3, "Hips", R"(["hips"])") + "]");
  EXPECT_EQ(model.layout(), Layout::Categories);
  ASSERT_EQ(model.recommended()->rowCount(), 1);
  EXPECT_EQ(role(*model.recommended(), 0, MiniWorkoutListModel::DurationRole), "12 min");
  EXPECT_EQ(role(*model.recommended(), 0, MiniWorkoutListModel::DescriptionRole), "Loosen up");
  ASSERT_EQ(model.categories()->rowCount(), 1);
  EXPECT_EQ(role(*model.categories(), 0, WorkoutCategoryListModel::NameRole), "Core");
  const MiniWorkoutListModel* row = model.categories()->workoutsAt(0);
  ASSERT_EQ(row->rowCount(), 1);
  EXPECT_EQ(role(*row, 0, MiniWorkoutListModel::NameRole), "Plank Party");
  EXPECT_EQ(model.workouts()->rowCount(), 0);
}

TEST_F(WorkoutPregeneratedPageModelTest, NothingAnywhereShowsTheEmptyMessage) {
  // The full list is not empty here, but Hips has no tag of the Core category and nothing is
  // recommended.
  open(R"([{"name":"Core","tags":["core"]}])", "[]", "[" + templateJson(3, "Hips", R"(["hips"])") + "]");
  EXPECT_EQ(model.layout(), Layout::Empty);
}

TEST_F(WorkoutPregeneratedPageModelTest, TappingAWorkoutChoosesItsTemplateAndOpensTheLoadingPage) {
  open(R"([{"name":"Core","tags":["core"]}])", "[" + templateJson(42, "Desk Reset", "[]") + "]",
       "[" + templateJson(7, "Plank Party", R"(["core"])") + "]");
  model.recommended()->open(0);
  EXPECT_EQ(f.container.read(selectedWorkoutId), 42);
  EXPECT_EQ(navigator.currentLocation(), "/buildr-session-loading");
  // The second tap must replace the first choice, which the different ids 42 and 7 make visible.
  model.categories()->workoutsAt(0)->open(0);
  EXPECT_EQ(f.container.read(selectedWorkoutId), 7);
}

TEST_F(WorkoutPregeneratedPageModelTest, AFailedLoadShowsTheErrorFace) {
  f.configure(R"({"apiKey":"k","userId":"u"})");
  // The failure is set before attach(), so that the load meets it.
  repository->pregenerated.fails("Error getPregeneratedWorkouts");
  model.attach(context);
  f.scheduler.runUntilIdle();
  EXPECT_EQ(model.face(), WorkoutPregeneratedPageModel::Face::Error);
  EXPECT_EQ(model.errorText(), "Exception: Error getPregeneratedWorkouts");
}

}  // namespace
}  // namespace zolt
