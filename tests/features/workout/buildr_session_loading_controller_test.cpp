/*
 * Checks the step that turns the builder's answers, or a workout chosen beforehand, into a
 * generated session. Listening to the loading controller starts a two-second wait; after it one
 * repository call goes out, either for the chosen workout id or with the collected answers, and a
 * builder that is open gets reloaded. The request functions pick the path by setting or clearing
 * the chosen id, so they come before the wait they are meant for. The tests step the scheduler
 * through that wait and read the repository's journal and call lists to see what was sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "features/workout/domain/buildr_session_input_controller.h"
#include "features/workout/domain/buildr_session_loading_controller.h"
#include "features/workout/domain/selected_workout_id.h"
#include "features/workout/domain/total_workout_exercises_count.h"
#include "support/fake_workout_repository.h"
#include "support/module_fixture.h"
#include "workout_test_data.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

using namespace workout_test;

class BuildrSessionLoadingControllerTest : public ::testing::Test {
 protected:
  BuildrSessionLoadingControllerTest() {
    // Good answers are in place before a test opens anything, so a test changes just the calls it
    // wants to fail or hold.
    serveBuilderAndWorkouts(*repository);
    f.configure(R"({"apiKey":"k","userId":"u"})");
  }
  void openBuilder() {
    builder = f.container.listen<LoadState<std::vector<WorkoutQuestion>>>(buildrSessionInputController,
                                                                           [](const auto*, const auto&) {});
  }
  // The builder has to be open and loaded first, because a tap on questions that are still loading
  // is dropped.
  void tap(std::int64_t questionId, std::int64_t id) {
    f.container.notifier(buildrSessionInputController).toggleAnswer(answer(questionId, id), questionId == 1);
  }
  // The subscription starts the wait and also keeps the controller alive: resetting it mid-wait
  // cancels the generation.
  void openLoading() {
    loading = f.container.listen<LoadState<Workout>>(buildrSessionLoadingController, [](const auto*, const auto&) {});
  }
  LoadState<Workout> state() { return f.container.read(buildrSessionLoadingController); }
  // The workouts asked for, in order: "workout u 42", "workoutFromAttributes user_id=u".
  std::vector<std::string> generations() const {
    std::vector<std::string> out;
    // The prefix matches both ways of asking for a workout and leaves out the builder's own
    // attributes and equipment entries.
    for (const auto& call : repository->journal)
      if (call.starts_with("workout")) out.push_back(call);
    return out;
  }
  // The builder asks for the attributes once per load of its questions, so a rise from 1 to 2 is
  // the sign that it was reset.
  std::size_t attributeLoads() const { return repository->attributes.calls().size(); }

  std::shared_ptr<FakeWorkoutRepository> repository = std::make_shared<FakeWorkoutRepository>();
  ModuleFixture f{
      {workoutRepository.overrideWith([this](Ref&) -> std::shared_ptr<IWorkoutRepository> { return repository; })}};
  Subscription builder;
  Subscription loading;
};

TEST_F(BuildrSessionLoadingControllerTest, FromTheBuilderWaitsTwoSecondsThenSendsTheAnswersInOrderAndResetsTheBuilder) {
  openBuilder();
  // The taps go equipment 9, area, equipment 4, length, while the query below has length, area,
  // user id and then equipment 4 and 9: the order comes from the questions, not from the taps.
  tap(1, 9);
  tap(2, 0);
  tap(1, 4);
  tap(0, 1);
  requestBuildrSession(f.container);
  openLoading();

  // One millisecond short of the wait: nothing has been sent and the builder is not yet reset.
  f.scheduler.advance(1999ms);
  EXPECT_EQ(state().face(), LoadFace::loading);
  EXPECT_TRUE(generations().empty());
  EXPECT_EQ(attributeLoads(), 1u);

  f.scheduler.advance(1ms);
  const HttpClient::Query answers{{"duration", "30"},
                                  {"area_of_body", "Full Body"},
                                  {"user_id", "u"},
                                  {"available_equipment[4]", "4"},
                                  {"available_equipment[9]", "9"}};
  EXPECT_EQ(repository->workoutFromAttributes.calls(), std::vector<HttpClient::Query>{answers});
  EXPECT_EQ(generations().size(), 1u);
  ASSERT_EQ(state().face(), LoadFace::value);
  EXPECT_EQ(state().value()->id, 77);
  // The builder loaded afresh: nothing is selected when the user comes back.
  EXPECT_EQ(attributeLoads(), 2u);
  EXPECT_TRUE(f.container.notifier(buildrSessionInputController).selected().empty());
  EXPECT_TRUE(f.container.notifier(buildrSessionInputController).selectedEquipment().empty());
}

TEST_F(BuildrSessionLoadingControllerTest, FromAPregeneratedWorkoutSendsOnlyTheUserEvenWhenTheBuilderHeldAnswers) {
  openBuilder();
  // Two answers are selected here, yet the journal shows a call with the user and id 42 alone,
  // because the chosen id wins over the builder's answers.
  tap(0, 0);
  tap(1, 4);
  requestPregeneratedSession(f.container, 42);
  openLoading();
  f.scheduler.advance(2s);
  EXPECT_EQ(generations(), std::vector<std::string>{"workout u 42"});
  EXPECT_EQ(state().face(), LoadFace::value);
  EXPECT_EQ(attributeLoads(), 2u);  // reset on this path too
}

TEST_F(BuildrSessionLoadingControllerTest, FromAPregeneratedWorkoutWithoutABuilderCreatesNone) {
  // Resetting must not bring a builder into being: with none open there are no attribute loads,
  // and its provider does not exist afterwards.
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
  // The earlier result is dropped at once and the open listener goes back to loading, so a second
  // wait runs. No builder is open, so the query holds the user id alone.
  requestBuildrSession(f.container);
  EXPECT_EQ(f.container.read(selectedWorkoutId), std::nullopt);
  EXPECT_TRUE(state().isLoading());
  f.scheduler.advance(2s);
  EXPECT_EQ(generations().back(), "workoutFromAttributes user_id=u");
}

// A refusal, an unreadable workout or a lost connection all fail in the repository (see its tests).
TEST_F(BuildrSessionLoadingControllerTest, AFailedGenerationIsTheErrorFaceOnEitherPath) {
  repository->workoutFromAttributes.fails("Workout not found with attributes selected");
  repository->workout.fails("timed out");
  // The built path has to come first, while no workout id is set; nothing in the loop clears the
  // id once a round has chosen 42.
  for (const std::optional<std::int64_t> pregenerated :
       {std::optional<std::int64_t>{}, std::optional<std::int64_t>{42}}) {
    SCOPED_TRACE(pregenerated ? "pre-made" : "built");
    if (pregenerated) requestPregeneratedSession(f.container, *pregenerated);
    openLoading();
    f.scheduler.advance(2s);
    EXPECT_EQ(state().face(), LoadFace::error);
    EXPECT_EQ(state().errorText(),
              pregenerated ? "Exception: timed out" : "Exception: Workout not found with attributes selected");
    // Letting the subscription go and draining the scheduler ends this round's controller, so the
    // next openLoading() starts a new wait.
    loading.reset();
    f.scheduler.runUntilIdle();
  }
}

TEST_F(BuildrSessionLoadingControllerTest, LeavingMidLoadSendsNothingAndResetsNothing) {
  openBuilder();
  tap(0, 0);
  openLoading();
  // Left at 1 second of 2. The five seconds after that run past the moment the call would have
  // gone out, and the builder still has its single load and the tapped length.
  f.scheduler.advance(1s);
  loading.reset();
  f.scheduler.advance(5s);
  EXPECT_FALSE(f.container.exists(buildrSessionLoadingController));
  EXPECT_TRUE(generations().empty());
  EXPECT_EQ(attributeLoads(), 1u);
  EXPECT_EQ(f.container.notifier(buildrSessionInputController).selected(),
            (HttpClient::Query{{"duration", "10"}}));
}

TEST_F(BuildrSessionLoadingControllerTest, ASlowBackendKeepsTheLoadingFace) {
  repository->workoutFromAttributes.holdAnswers();
  openLoading();
  // A minute passes without the controller giving up by itself. Once the held call is answered,
  // the value arrives without another scheduler step.
  f.scheduler.advance(60s);
  EXPECT_EQ(state().face(), LoadFace::loading);
  EXPECT_EQ(repository->workoutFromAttributes.release(), 1u);
  EXPECT_EQ(state().face(), LoadFace::value);
}

TEST_F(BuildrSessionLoadingControllerTest, TotalExercisesCountsEachSlotOnceAndZeroWithoutAWorkout) {
  openLoading();
  // The count is listened to while the workout is still loading, so it first reads 0 and then
  // follows the loaded value.
  auto count = f.container.listen<std::int64_t>(totalWorkoutExercisesCount, [](const auto*, const auto&) {});
  EXPECT_EQ(f.container.read(totalWorkoutExercisesCount), 0);
  f.scheduler.advance(2s);
  EXPECT_EQ(f.container.read(totalWorkoutExercisesCount), 5);  // 3 + 2, whatever the repetitions
}

TEST(BuildrGenerationQuery, UserIdGoesAfterTheAnswersUnlessPresentThenTheEquipment) {
  const HttpClient::Query equipment{{"available_equipment[4]", "4"}};
  EXPECT_EQ(BuildrSessionLoadingController::generationQuery({{"duration", "30"}, {"modality", "Core"}}, equipment, "u"),
            (HttpClient::Query{{"duration", "30"}, {"modality", "Core"}, {"user_id", "u"}, {"available_equipment[4]", "4"}}));
  // A user_id already among the answers is kept: the passed u is not added and the value stays x.
  EXPECT_EQ(BuildrSessionLoadingController::generationQuery({{"user_id", "x"}}, {}, "u"),
            (HttpClient::Query{{"user_id", "x"}}));
}

}  // namespace
}  // namespace zolt
