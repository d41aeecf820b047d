// Every response of the dev backend's fixture set, read through the module's own repositories and
// record readers: the backend writes the formats independently, so a reader fault shows here.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "features/assessments/data/assessments_repository.h"
#include "features/health_score/data/health_score_repository.h"
#include "features/prescriptions/data/exercises_repository.h"
#include "features/workout/data/workout_repository.h"
#include "platform/qt/qt_http_transport.h"
#include "services/http_client.h"
#include "support/dev_backend_process.h"
#include "support/module_fixture.h"
#include "support/task_outcome.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

// The user the module is configured with and whose data most tests read. The submission test
// writes under an id of its own instead.
constexpr const char* kUser = "demo-user";

// GoogleTest builds a new fixture for each test, so each one gets its own backend process and
// module, and no test sees another's submissions through the module. Members are destroyed in
// reverse order, so `f` goes away while `backend` is still alive; keep `backend` declared first.
class FixtureReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body. The base URL is asked for only
    // once the process is known to have started.
    ASSERT_TRUE(backend.started());
    const Json config = {{"apiBaseUrl", backend.baseUrl()}, {"apiKey", "devkey"}, {"userId", kUser}};
    f.configure(config.dump());
  }

  // The task's value; a failure is a test failure that quotes the reader's error.
  template <typename T>
  std::optional<T> read(QCoro::Task<T> task, const std::string& what) {
    // On failure the returned optional is empty and the test carries on, so callers check it
    // before dereferencing. The check is an EXPECT because ASSERT macros work only in functions
    // returning void.
    auto outcome = outcomeOf(std::move(task));
    EXPECT_FALSE(outcome.error) << what << ": " << outcome.text();
    return std::move(outcome.value);
  }

  DevBackendProcess backend{devBackendExe()};
  // Replaces the transport with the Qt one, so requests really travel to the backend process. The
  // pointer is converted to the interface type that the override holds.
  ModuleFixture f{
      {httpTransport.overrideWithValue(std::shared_ptr<HttpTransport>(std::make_shared<QtHttpTransport>()))}};
};

TEST_F(FixtureReadersTest, AssessmentsEachAssessmentAndTheUsersValuesRead) {
  auto repository = f.container.read(assessmentRepository);
  const auto list = read(repository->getAssessments(), "getAssessments");
  ASSERT_TRUE(list);
  ASSERT_GE(list->size(), 8u);
  std::set<std::string> types;
  for (const Assessment& listed : *list) {
    types.insert(listed.assessmentType);
    // Each listed record is also fetched by its id, so the single-record response is read for the
    // whole list and not just for a sample.
    const auto one = read(repository->getAssessment(listed.id), "getAssessment " + std::to_string(listed.id));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->id, listed.id);
    for (const Assessment& sub : one->subAssessments) EXPECT_EQ(sub.primaryAssessmentId, one->id);
  }
  // These four types must occur at least once in the list; further types are accepted.
  for (const char* type : {"Video-Slider", "Discrete slider", "Drop-down", "Multiple Choice"}) {
    EXPECT_TRUE(types.contains(type)) << type;
  }
  // Only a successful read is required here: an empty list of values passes too.
  EXPECT_TRUE(read(repository->getUserAssessmentsValues(kUser), "getUserAssessmentsValues"));
}

TEST_F(FixtureReadersTest, ASubmittedValueReadsBackAsTheUsersValue) {
  auto repository = f.container.read(assessmentRepository);
  const auto list = read(repository->getAssessments(), "getAssessments");
  ASSERT_TRUE(list);
  const std::string user = "fixture-reader";
  const Assessment* target = nullptr;
  // The loop has no break, so the last match wins. A match takes a single value, has no parts and
  // offers at least one value, which is what makes `front()` valid below. `target` points into
  // `list`, which must outlive it.
  for (const Assessment& a : *list) {
    if (!a.isBilateral && a.subAssessments.empty() && !a.availableAssessmentValues.empty()) target = &a;
  }
  ASSERT_TRUE(target);
  const std::string value = target->availableAssessmentValues.front().value;
  // Comparing the optional with true rejects both a failed read and a reply of false.
  EXPECT_EQ(read(repository->submitAssessmentValue(user, target->id, value, std::nullopt, false), "submit"), true);

  const auto values = read(repository->getUserAssessmentsValues(user), "getUserAssessmentsValues");
  ASSERT_TRUE(values);
  bool found = false;
  // Id and value must match in the same record; a match of the id alone would also accept a
  // different value for that assessment.
  for (const UserAssessmentValue& v : *values) found = found || (v.assessmentId == target->id && v.value == value);
  EXPECT_TRUE(found);
}

TEST_F(FixtureReadersTest, PrescriptionsAndTheHealthScoreRead) {
  const auto segments =
      read(f.container.read(exercisesRepository)->getUserBodySegmentExercises(kUser), "getUserBodySegmentExercises");
  ASSERT_TRUE(segments);
  EXPECT_GE(segments->size(), 4u);
  auto health = f.container.read(healthScoreRepository);
  EXPECT_TRUE(read(health->getUserHealthScore(kUser), "getUserHealthScore"));
  const auto flags = read(health->getUserBodyFlags(kUser), "getUserBodyFlags");
  ASSERT_TRUE(flags);
  EXPECT_FALSE(flags->empty());
}

TEST_F(FixtureReadersTest, EveryTemplateTheCatalogueTheCategoriesAndTheirGeneratedWorkoutsRead) {
  auto repository = f.container.read(workoutRepository);
  const auto all = read(repository->getPregeneratedWorkouts(), "getPregeneratedWorkouts");
  ASSERT_TRUE(all);
  EXPECT_GE(all->size(), 12u);
  const auto recommended = read(repository->getPregeneratedWorkouts("recommended"), "recommended");
  ASSERT_TRUE(recommended);
  EXPECT_FALSE(recommended->empty());

  // The categories the default host configuration sends each find templates.
  std::ifstream file(std::string(testSourceDir()) + "/host/default-config.json");
  const Json config = Json::parse(file);
  for (const Json& category : config.at("workout_categories")) {
    for (const Json& tag : category.at("tags")) {
      // `get` gives the bare tag for the request, while `dump` gives its quoted JSON text for the
      // failure messages.
      const auto tagged = read(repository->getPregeneratedWorkouts(tag.get<std::string>()), tag.dump());
      ASSERT_TRUE(tagged);
      EXPECT_FALSE(tagged->empty()) << tag.dump();
    }
  }

  // Asks for a workout from each template of the full list, and an empty block list counts as a
  // failure even when the response reads well.
  for (const WorkoutTemplate& t : *all) {
    const auto workout = read(repository->getWorkout(kUser, t.id), "getWorkout " + std::to_string(t.id));
    ASSERT_TRUE(workout);
    EXPECT_FALSE(workout->workoutTemplateBody.workoutBlocks.empty()) << t.name;
  }
}

TEST_F(FixtureReadersTest, TheBuildersAttributesEquipmentAndEveryAnswerRead) {
  auto repository = f.container.read(workoutRepository);
  const auto attributes = read(repository->fetchTemplateAttributes(), "fetchTemplateAttributes");
  const auto equipment = read(repository->fetchEquipment(), "fetchEquipment");
  // Fatal, because the loops below dereference both results.
  ASSERT_TRUE(attributes && equipment);
  EXPECT_GE(equipment->size(), 8u);

  // Every answer combination, with all equipment and with none: each either reads as a workout
  // or is the backend's "nothing matches" envelope, never a reading error.
  int generated = 0;
  // The number of requests is the product of the lists, doubled: 3 durations, 4 areas and 2
  // modalities would make 48. A long answer list therefore lengthens this test quickly.
  for (bool withEquipment : {true, false}) {
    for (std::int64_t duration : attributes->duration) {
      for (const std::string& area : attributes->areaOfBody) {
        for (const std::string& modality : attributes->modality) {
          // Built afresh on each pass, so the equipment entries of one request never reach the
          // next.
          HttpClient::Query query{{"duration", std::to_string(duration)},
                                  {"area_of_body", area},
                                  {"modality", modality},
                                  {"user_id", kUser}};
          if (withEquipment) {
            for (const Equipment& e : *equipment) {
              // The id appears both in the key and as the value: id 7 is sent as
              // `available_equipment[7]` with the value 7.
              query.emplace_back("available_equipment[" + std::to_string(e.id) + "]", std::to_string(e.id));
            }
          }
          // Calls `outcomeOf` directly, because `read` would turn the backend's permitted refusals
          // into test failures.
          auto outcome = outcomeOf(repository->getWorkoutFromAttributes(query));
          if (!outcome.error) {
            ++generated;
            continue;
          }
          // The text " at $" is taken as the mark of a reading error, so a refusal passes as long
          // as its message doesn't contain it.
          EXPECT_EQ(outcome.text().find(" at $"), std::string::npos)
              << duration << " " << area << " " << modality << ": " << outcome.text();
        }
      }
    }
  }
  // Without this check the test would also pass if the backend refused every combination.
  EXPECT_GT(generated, 0);
}

}  // namespace
}  // namespace zolt
