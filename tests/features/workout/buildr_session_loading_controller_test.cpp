#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "features/workout/domain/buildr_session_input_controller.h"
#include "features/workout/domain/buildr_session_loading_controller.h"
#include "features/workout/domain/selected_workout_id.h"
#include "features/workout/domain/total_workout_exercises_count.h"
#include "support/backend_fixture.h"
#include "workout_test_data.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

using namespace workout_test;

const std::string kFromAttributes = kBackend + "workout_templates/generate_workout_from_attributes";

class BuildrSessionLoadingControllerTest : public ::testing::Test {
 protected:
  BuildrSessionLoadingControllerTest() {
    serveBuilder(f);
    f.http->respond([](const HttpRequest& r) { return r.url.starts_with(kFromAttributes); },
                    FakeHttpTransport::json(200, envelope(kWorkout)));
    f.http->respond([](const HttpRequest& r) { return r.url.find("/generate_workout?") != std::string::npos; },
                    FakeHttpTransport::json(200, envelope(kWorkout)));
  }
  void openBuilder() {
    builder = f.container.listen<LoadState<std::vector<WorkoutQuestion>>>(buildrSessionInputController,
                                                                           [](const auto*, const auto&) {});
  }
  void tap(std::int64_t questionId, std::int64_t id) {
    f.container.notifier(buildrSessionInputController).toggleAnswer(answer(questionId, id), questionId == 1);
  }
  void openLoading() {
    loading = f.container.listen<LoadState<Workout>>(buildrSessionLoadingController, [](const auto*, const auto&) {});
  }
  LoadState<Workout> state() { return f.container.read(buildrSessionLoadingController); }
  std::vector<std::string> generationUrls() const {
    std::vector<std::string> out;
    for (const auto& r : f.http->requests())
      if (r.url.find("generate_workout") != std::string::npos) out.push_back(r.url);
    return out;
  }
  std::size_t attributeLoads() const {
    return std::ranges::count_if(f.http->requests(), [](const HttpRequest& r) { return r.url == kAttributesUrl; });
  }

  BackendFixture f;
  Subscription builder;
  Subscription loading;
};

TEST_F(BuildrSessionLoadingControllerTest, FromTheBuilderWaitsTwoSecondsThenSendsTheAnswersInOrderAndResetsTheBuilder) {
  openBuilder();
  tap(1, 9);
  tap(2, 0);
  tap(1, 4);
  tap(0, 1);
  requestBuildrSession(f.container);
  openLoading();

  f.scheduler.advance(1999ms);
  EXPECT_EQ(state().face(), LoadFace::loading);
  EXPECT_TRUE(generationUrls().empty());
  EXPECT_EQ(attributeLoads(), 1u);

  f.scheduler.advance(1ms);
  EXPECT_EQ(generationUrls(), std::vector<std::string>{kFromAttributes +
                                                       "?duration=30&area_of_body=Full%20Body&user_id=u&"
                                                       "available_equipment%5B4%5D=4&available_equipment%5B9%5D=9"});
  ASSERT_EQ(state().face(), LoadFace::value);
  EXPECT_EQ(state().value()->id, 77);
  // The builder loaded afresh: nothing is selected when the user comes back.
  EXPECT_EQ(attributeLoads(), 2u);
  EXPECT_TRUE(f.container.notifier(buildrSessionInputController).selected().empty());
  EXPECT_TRUE(f.container.notifier(buildrSessionInputController).selectedEquipment().empty());
}

TEST_F(BuildrSessionLoadingControllerTest, FromAPregeneratedWorkoutSendsOnlyTheUserEvenWhenTheBuilderHeldAnswers) {
  openBuilder();
  tap(0, 0);
  tap(1, 4);
  requestPregeneratedSession(f.container, 42);
  openLoading();
  f.scheduler.advance(2s);
  EXPECT_EQ(generationUrls(),
            std::vector<std::string>{kBackend + "workout_templates/42/generate_workout?user_id=u"});
  EXPECT_EQ(state().face(), LoadFace::value);
  EXPECT_EQ(attributeLoads(), 2u);  // reset on this path too
}

TEST_F(BuildrSessionLoadingControllerTest, FromAPregeneratedWorkoutWithoutABuilderCreatesNone) {
  requestPregeneratedSession(f.container, 42);
  openLoading();
  f.scheduler.advance(2s);
  EXPECT_EQ(state().face(), LoadFace::value);
  EXPECT_EQ(attributeLoads(), 0u);
  EXPECT_FALSE(f.container.exists(buildrSessionInputController));
}

TEST_F(BuildrSessionLoadingControllerTest, BuildSessionForgetsTheChosenTemplateAndStartsAfresh) {
  requestPregeneratedSession(f.container, 42);
  openLoading();
  f.scheduler.advance(2s);
  requestBuildrSession(f.container);
  EXPECT_EQ(f.container.read(selectedWorkoutId), std::nullopt);
  EXPECT_TRUE(state().isLoading());
  f.scheduler.advance(2s);
  EXPECT_EQ(generationUrls().back(), kFromAttributes + "?user_id=u");
}

TEST_F(BuildrSessionLoadingControllerTest, AnyGenerationFailureIsTheErrorFace) {
  const struct {
    const char* name;
    std::function<void(FakeHttpTransport&)> fault;
  } cases[] = {
      {"success false",
       [](FakeHttpTransport& http) {
         http.respond(FakeHttpTransport::anyRequest(),
                      FakeHttpTransport::json(200, R"({"success":false,"error_message":"no exercise fits"})"));
       }},
      {"unreadable workout",
       [](FakeHttpTransport& http) {
         http.respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(200, envelope(R"({"id":1})")));
       }},
      {"transport failure", [](FakeHttpTransport& http) { http.fail(FakeHttpTransport::anyRequest(), "timed out"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.fault(*f.http);
    openLoading();
    f.scheduler.advance(2s);
    EXPECT_EQ(state().face(), LoadFace::error);
    loading.reset();
    f.scheduler.runUntilIdle();
  }
}

TEST_F(BuildrSessionLoadingControllerTest, LeavingMidLoadSendsNothingAndResetsNothing) {
  openBuilder();
  tap(0, 0);
  openLoading();
  f.scheduler.advance(1s);
  loading.reset();
  f.scheduler.advance(5s);
  EXPECT_FALSE(f.container.exists(buildrSessionLoadingController));
  EXPECT_TRUE(generationUrls().empty());
  EXPECT_EQ(attributeLoads(), 1u);
  EXPECT_EQ(f.container.notifier(buildrSessionInputController).selected(),
            (HttpClient::Query{{"duration", "10"}}));
}

TEST_F(BuildrSessionLoadingControllerTest, ASlowBackendKeepsTheLoadingFace) {
  f.http->respond([](const HttpRequest& r) { return r.url.starts_with(kFromAttributes); },
                  FakeHttpTransport::json(200, envelope(kWorkout)), FakeHttpTransport::Delivery::whenReleased);
  openLoading();
  f.scheduler.advance(60s);
  EXPECT_EQ(state().face(), LoadFace::loading);
  EXPECT_EQ(f.http->release(), 1u);
  EXPECT_EQ(state().face(), LoadFace::value);
}

TEST_F(BuildrSessionLoadingControllerTest, TotalExercisesCountsEachSlotOnceAndZeroWithoutAWorkout) {
  openLoading();
  auto count = f.container.listen<std::int64_t>(totalWorkoutExercisesCount, [](const auto*, const auto&) {});
  EXPECT_EQ(f.container.read(totalWorkoutExercisesCount), 0);
  f.scheduler.advance(2s);
  EXPECT_EQ(f.container.read(totalWorkoutExercisesCount), 5);  // 3 + 2, whatever the repetitions
}

TEST(BuildrGenerationQuery, UserIdGoesAfterTheAnswersUnlessPresentThenTheEquipment) {
  const HttpClient::Query equipment{{"available_equipment[4]", "4"}};
  EXPECT_EQ(BuildrSessionLoadingController::generationQuery({{"duration", "30"}, {"modality", "Core"}}, equipment, "u"),
            (HttpClient::Query{{"duration", "30"}, {"modality", "Core"}, {"user_id", "u"}, {"available_equipment[4]", "4"}}));
  EXPECT_EQ(BuildrSessionLoadingController::generationQuery({{"user_id", "x"}}, {}, "u"),
            (HttpClient::Query{{"user_id", "x"}}));
}

}  // namespace
}  // namespace zolt
