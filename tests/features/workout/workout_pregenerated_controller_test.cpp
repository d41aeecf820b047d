/*
 * Checks how a list of workout templates is arranged into host-defined categories, and how the
 * controller behind that page loads and fails. The first tests call the static steps directly with
 * fixed data. The fixture tests run the controller in a container whose repository is a fake, then
 * compare the resulting state and the journal of calls, so both the content and the order of
 * requests are pinned. The page subscription is held while state is inspected, and dropping it
 * lets the controller go once the scheduler has run. The last test covers a value that can be read
 * only inside a child scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/workout/domain/current_mini_workout.h"
#include "features/workout/domain/workout_pregenerated_controller.h"
#include "support/fake_workout_repository.h"
#include "support/module_fixture.h"
#include "workout_test_data.h"

namespace zolt {
namespace {

using namespace workout_test;

// Every template gets the modality "Mobility" whatever its tags, so a template that lands under
// the wrong category would show that something other than tags was matched. Template 2, for
// example, must stay out of the "Mobility" category.
WorkoutTemplate tagged(std::int64_t id, std::vector<std::string> tags) {
  WorkoutTemplate t;
  t.id = id;
  t.name = "Workout " + std::to_string(id);
  t.modality = "Mobility";
  t.duration = 10;
  t.tags = std::move(tags);
  return t;
}

// Keeps the order of the templates, so comparing ids checks order as well as membership.
std::vector<std::int64_t> idsOf(const std::vector<WorkoutTemplate>& templates) {
  std::vector<std::int64_t> ids;
  for (const auto& t : templates) ids.push_back(t.id);
  return ids;
}

// Category name -> template ids, in order.
using Grouping = std::vector<std::pair<std::string, std::vector<std::int64_t>>>;
Grouping groupingOf(const std::vector<WorkoutCategory>& categories) {
  Grouping out;
  for (const auto& c : categories) out.emplace_back(c.name, idsOf(c.workoutTemplates));
  return out;
}

// Template 3 differs from 2 and 4 in the capital S of its tag, 4 carries two tags at once, and 5
// has none. The expected ids in the tests depend on these differences.
const std::vector<WorkoutTemplate> kCatalogue = {
    tagged(1, {"mobility", "recommended"}), tagged(2, {"strength"}), tagged(3, {"Strength", "core"}),
    tagged(4, {"mobility", "strength"}), tagged(5, {})};

TEST(WorkoutPregeneratedArrange, CategoryMatching) {
  const struct {
    const char* name;
    std::vector<WorkoutCategory> categories;
    Grouping grouping;
    // Expected ids of the flat list. It holds the whole catalogue when there are no categories and
    // is empty in the cases that have them, even though template 5 then appears nowhere.
    std::vector<std::int64_t> workouts;
  } cases[] = {
      {"no categories keeps every template", {}, {}, {1, 2, 3, 4, 5}},
      {"exact, case-sensitive tags; a template under several categories",
       {{"Mobility", {"mobility"}, {}}, {"Strength", {"strength"}, {}}, {"Core", {"core"}, {}}},
       {{"Mobility", {1, 4}}, {"Strength", {2, 4}}, {"Core", {3}}},
       {}},
      {"any shared tag matches, in catalogue order",
       {{"Both", {"strength", "mobility"}, {}}},
       {{"Both", {1, 2, 4}}},
       {}},
      {"a category without tags or without matches never shows",
       {{"Empty", {}, {}}, {"Yoga", {"yoga", "MOBILITY"}, {}}, {"Capital", {"Strength"}, {}}},
       {{"Capital", {3}}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Template 9 is not in the catalogue and has no tags, so finding it in the recommended list
    // shows that this list passes through without being filtered or grouped.
    const auto state = WorkoutPregeneratedController::arrange({tagged(9, {})}, kCatalogue, c.categories);
    EXPECT_EQ(groupingOf(state.categoriesWithWorkouts), c.grouping);
    EXPECT_EQ(idsOf(state.workouts), c.workouts);
    EXPECT_EQ(idsOf(state.recommendedWorkouts), std::vector<std::int64_t>{9});
    for (std::size_t i = 0; i < state.categoriesWithWorkouts.size(); ++i) {
      const auto& shown = state.categoriesWithWorkouts[i];
      // Names are unique within a case, so looking one up gives the single host category that the
      // shown one must have come from.
      const auto given = std::ranges::find(c.categories, shown.name, &WorkoutCategory::name);
      EXPECT_EQ(shown.tags, given->tags);  // a copy of the host's category
    }
  }
}

TEST(WorkoutPregeneratedHostCategories, ReadStrictly) {
  EXPECT_TRUE(WorkoutPregeneratedController::readHostCategories(std::nullopt).empty());
  const auto read = WorkoutPregeneratedController::readHostCategories(
      std::vector<Json>{Json::parse(R"({"name":"Core","tags":["core"]})"), Json::parse(R"({"name":"All"})")});
  EXPECT_EQ(read, (std::vector<WorkoutCategory>{{"Core", {"core"}, {}}, {"All", {}, {}}}));

  // Each bad element is read as the second of two, after a valid one, so the reported path must
  // carry index 1. For a wrong tag inside it, the path goes down to the element: tags[0].
  const struct {
    const char* element;
    const char* mentions;
  } bad[] = {{R"("Core")", "$.workout_categories[1]"},
             {R"({"tags":["core"]})", "$.workout_categories[1].name"},
             {R"({"name":"Core","tags":"core"})", "$.workout_categories[1].tags"},
             {R"({"name":"Core","tags":[1]})", "$.workout_categories[1].tags[0]"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.element);
    try {
      WorkoutPregeneratedController::readHostCategories(
          std::vector<Json>{Json::parse(R"({"name":"Fine"})"), Json::parse(b.element)});
      // Reached only if nothing was thrown. It records a failure without stopping, so the
      // remaining elements are still tried.
      ADD_FAILURE() << "read a bad category";
    } catch (const DecodingError& e) {
      EXPECT_NE(e.message().find(b.mentions), std::string::npos) << e.message();
    }
  }
}

class WorkoutPregeneratedControllerTest : public ::testing::Test {
 protected:
  // Sets a configuration without workout_categories, which gives the flat list unless a test calls
  // configureCategories.
  WorkoutPregeneratedControllerTest() { f.configure(R"({"apiKey":"k","userId":"u"})"); }
  void serve(const std::vector<WorkoutTemplate>& recommended, const std::vector<WorkoutTemplate>& all) {
    serveCatalogue(*repository, recommended, all);
  }
  void open() {
    // The callback does nothing: the subscription is taken to start the controller and keep it
    // alive while the test reads its state.
    page = f.container.listen<LoadState<WorkoutPregeneratedState>>(workoutPregeneratedController,
                                                                    [](const auto*, const auto&) {});
  }
  // Repeats the key and user of the constructor, so the categories are the only part of the
  // configuration that differs.
  void configureCategories(const std::string& categories) {
    f.configure(R"({"apiKey":"k","userId":"u","workout_categories":)" + categories + "}");
  }
  LoadState<WorkoutPregeneratedState> state() { return f.container.read(workoutPregeneratedController); }

  // Declared before the fixture module, whose override hands out this same object. Tests can
  // therefore change answers and read the journal of the repository that the controller uses.
  std::shared_ptr<FakeWorkoutRepository> repository = std::make_shared<FakeWorkoutRepository>();
  ModuleFixture f{
      {workoutRepository.overrideWith([this](Ref&) -> std::shared_ptr<IWorkoutRepository> { return repository; })}};
  // Declared last and so destroyed first, which ends the subscription while the container still
  // exists.
  Subscription page;
};

TEST_F(WorkoutPregeneratedControllerTest, AsksForTheRecommendedThenTheFullListEvenWithCategories) {
  configureCategories(R"([{"name":"Strength","tags":["strength"]}])");
  serve({kCatalogue[0]}, kCatalogue);
  open();
  EXPECT_EQ(repository->journal, (std::vector<std::string>{"pregenerated recommended", "pregenerated none"}));
  ASSERT_EQ(state().face(), LoadFace::value);
  // Templates 2 and 4 carry the exact tag "strength", hence catalogue positions 1 and 3. The flat
  // list, the last member, is empty because a category was given.
  EXPECT_EQ(*state().value(),
            (WorkoutPregeneratedState{{kCatalogue[0]}, {{"Strength", {"strength"}, {kCatalogue[1], kCatalogue[3]}}}, {}}));
}

TEST_F(WorkoutPregeneratedControllerTest, AChangeOfHostCategoriesReloadsBothLists) {
  serve({}, kCatalogue);
  open();
  EXPECT_EQ(idsOf(state().value()->workouts), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  configureCategories(R"([{"name":"Core","tags":["core"]}])");
  // Two requests from opening the page and two more from the new configuration, with the page open
  // throughout.
  EXPECT_EQ(repository->journal.size(), 4u);
  EXPECT_EQ(groupingOf(state().value()->categoriesWithWorkouts), (Grouping{{"Core", {3}}}));
  EXPECT_TRUE(state().value()->workouts.empty());
}

// A list the backend refuses or that cannot be read fails in the repository (see its tests): here
// both are a failed call.
TEST_F(WorkoutPregeneratedControllerTest, AnyFailureFailsTheWholePage) {
  const struct {
    const char* name;
    std::string categories;
    bool recommendedFails;
    bool fullListFails;
    // How many calls are made before the failure: a refused first list stops the second request,
    // and an unreadable category stops both.
    std::size_t requests;
  } cases[] = {
      {"recommended refused", "[]", true, false, 1},
      {"full list refused", "[]", false, true, 2},
      {"a category that is no object", R"([{"name":"Core","tags":["core"]}, 7])", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    configureCategories(c.categories);
    repository->pregenerated.answers([c](const std::optional<std::string>& tags) -> std::vector<WorkoutTemplate> {
      // A request with tags is the one for recommended templates; one without tags asks for the
      // full list.
      if (tags ? c.recommendedFails : c.fullListFails) throw Exception("down");
      return {};
    });
    // The repository and its journal are shared by all cases, so only the growth since this point
    // belongs to the current one.
    const std::size_t before = repository->journal.size();
    open();
    EXPECT_EQ(state().face(), LoadFace::error);
    EXPECT_EQ(repository->journal.size() - before, c.requests);
    page.reset();
    // Lets the dropped controller be disposed of, so that the next case opens a new one instead of
    // finding the old error.
    f.scheduler.runUntilIdle();
  }
}

TEST_F(WorkoutPregeneratedControllerTest, LeavingBeforeTheRecommendedListArrivesAsksForNothingMore) {
  serve({}, {});
  repository->pregenerated.holdAnswers();
  open();
  page.reset();
  f.scheduler.runUntilIdle();
  EXPECT_FALSE(f.container.exists(workoutPregeneratedController));
  // One held answer is let go after the controller has gone. The journal must still show only the
  // first request, so the late answer did not start the second.
  EXPECT_EQ(repository->pregenerated.release(), 1u);
  EXPECT_EQ(repository->journal, std::vector<std::string>{"pregenerated recommended"});
}

TEST(CurrentMiniWorkout, HasAValueOnlyInsideAnEntrysScope) {
  ModuleFixture f;
  EXPECT_THROW(f.container.read(currentMiniWorkout), Exception);
  const WorkoutTemplate entry = tagged(42, {"core"});
  // The child container overrides the value and has the module's container as parent. It is
  // declared after the module, so it is destroyed before the parent it points to.
  Container scope(f.scheduler, {currentMiniWorkout.overrideWithValue(entry)}, &f.container);
  EXPECT_EQ(scope.read(currentMiniWorkout), entry);
}

}  // namespace
}  // namespace zolt
