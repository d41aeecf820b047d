/*
 * Plays a small workout through the session page model and checks the face, texts, dialogs and
 * pause state after each tap or stretch of time. The model and the workout engine share one
 * container, so a test acts through the model and can look at the engine with enginePaused(). Time
 * moves only when a test advances the fixture's scheduler, which makes the countdowns exact. Two
 * derived fixtures replace the sample workout with none and with an empty one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ui/module_context.h"
#include "app/exit_sdk.h"
#include "ui/navigator.h"
#include "services/platform_cells.h"
#include "features/workout/domain/workout_session_controller.h"
#include "common_widgets/playback/presentation/audio_settings_model.h"
#include "features/workout/presentation/workout_exercise/workout_session_page_model.h"
#include "persistence/usage_data_manager.h"
#include "support/fake_audio_player.h"
#include "support/module_fixture.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

using Face = WorkoutSessionPageModel::Face;

WorkoutExercise exercise(const std::string& name, std::int64_t duration, std::int64_t rest) {
  WorkoutExercise e;
  e.duration = duration;
  e.rest = rest;
  e.exerciseData.name = name;
  // The two cues are created first so that the indexed writes below have elements to write to.
  e.exerciseData.exerciseCues = {ExerciseCue{}, ExerciseCue{}};
  e.exerciseData.exerciseCues[0].label = "Brace";
  e.exerciseData.exerciseCues[1].label = "Breathe";
  return e;
}

// One block with two exercises gives "Phase 1 / 1" and "Move 1 of 2". The duration is in seconds:
// 1260 / 60 is the "21 min" of the last screen.
Workout sampleWorkout() {
  Workout w;
  w.workoutTemplateBody.workoutName = "Morning Mobility";
  w.workoutTemplateBody.workoutDuration = 1260;
  w.workoutTemplateBody.workoutModality = "Strength";
  w.workoutTemplateBody.workoutAreaOfBody = "Full Body";
  WorkoutBlock warmUp;
  // The lower case and the double space show the difference between two getters: blockTitle()
  // gives "Warm Up", while blockName() gives the text unchanged.
  warmUp.blockName = "warm  up";
  warmUp.numberOfRepetitions = 1;
  warmUp.workoutExercises = {exercise("Squat", 10, 0), exercise("Lunge", 10, 30)};
  w.workoutTemplateBody.workoutBlocks = {warmUp};
  return w;
}

class WorkoutSessionPageModelTest : public ::testing::Test {
 protected:
  // The workout is a parameter because it must be in the overrides when f is built; a derived
  // fixture could not swap it afterwards.
  explicit WorkoutSessionPageModelTest(std::optional<Workout> workout = sampleWorkout())
      : f{{sessionWorkout.overrideWithValue(std::move(workout)), audioPlayerFactory.overrideWithValue(players),
           audioSession.overrideWithValue(std::make_shared<FakeAudioSession>())}} {}
  void open() {
    model.attach(context);
    f.scheduler.runUntilIdle();
  }
  void advance(Scheduler::Duration d) { f.scheduler.advance(d); }
  bool enginePaused() { return f.container.notifier(workoutSessionController).isPaused(); }

  // Declared before players, which takes it on construction, and players comes before f, whose
  // overrides use it. advance() moves f.scheduler, not this one.
  ManualScheduler dummy;
  std::shared_ptr<FakeAudioPlayerFactory> players = std::make_shared<FakeAudioPlayerFactory>(dummy);
  ModuleFixture f;
  Navigator navigator{f.container, [this] { exitSDK(f.container); }};
  ModuleContext context{f.container, nullptr, &navigator};
  WorkoutSessionPageModel model;
};

TEST_F(WorkoutSessionPageModelTest, EachSubScreenShowsItsTexts) {
  open();
  EXPECT_EQ(model.face(), Face::Phase);
  EXPECT_EQ(model.headLabel(), "starting in");
  EXPECT_EQ(model.phaseText(), "Phase 1 / 1");
  EXPECT_EQ(model.blockTitle(), "Warm Up");
  EXPECT_EQ(model.seconds(), 5);

  model.phaseNext();
  EXPECT_EQ(model.face(), Face::ComingUp);
  EXPECT_EQ(model.headLabel(), "get ready");
  EXPECT_EQ(model.exerciseName(), "Squat");

  model.comingUpNext();
  EXPECT_EQ(model.face(), Face::Exercise);
  EXPECT_EQ(model.moveText(), "Move 1 of 2");
  EXPECT_EQ(model.modality(), "Strength");
  EXPECT_EQ(model.blockName(), "warm  up");
  EXPECT_EQ(model.duration(), 10);
  EXPECT_EQ(model.instructions(), (QStringList{"Brace", "Breathe"}));
  // There is no move before the first one to go back to; on the second move the same check gives
  // true.
  EXPECT_FALSE(model.previousDoubleTapEnabled());

  // Squat has a rest of 0, yet its end still leads to a preview of the next move, now headed "take
  // a rest" instead of "get ready".
  model.next();
  EXPECT_EQ(model.face(), Face::ComingUp);
  EXPECT_EQ(model.headLabel(), "take a rest");
  model.comingUpNext();
  EXPECT_EQ(model.moveText(), "Last move");
  EXPECT_TRUE(model.previousDoubleTapEnabled());

  model.next();  // on the last move: the workout ends at once
  EXPECT_EQ(model.face(), Face::Complete);
  EXPECT_EQ(model.workoutName(), "Morning Mobility");
  EXPECT_EQ(model.timeText(), "21 min");
  EXPECT_EQ(model.exercisesText(), "2");
  EXPECT_EQ(model.bodyArea(), "Full Body");
  // A workout skipped through with next() counts as completed too: no time was advanced in this
  // test.
  EXPECT_EQ(f.container.read(usageDataManager).workoutsCompleted, 1);
}

TEST_F(WorkoutSessionPageModelTest, RunningStartsWithTheCountdownsFirstTickAndTheSoundButtonFollowsIt) {
  open();
  model.phaseNext();
  model.comingUpNext();
  EXPECT_FALSE(model.running());  // first second: not running yet
  // Nothing runs yet, so opening has nothing to pause. Closing must then not toggle the engine, or
  // it would pause an exercise that is about to start.
  model.openAudioSettings();
  EXPECT_FALSE(enginePaused());
  model.closeAudioSettings();
  EXPECT_FALSE(enginePaused());

  advance(1s);
  EXPECT_TRUE(model.running());
  model.openAudioSettings();  // pauses what runs
  EXPECT_TRUE(enginePaused());
  EXPECT_FALSE(model.running());
  model.closeAudioSettings();  // and the close button resumes it
  EXPECT_FALSE(enginePaused());

  model.openAudioSettings();
  EXPECT_EQ(model.dialog(), WorkoutSessionPageModel::Dialog::AudioSettings);
  // A second model on the same context. Turning the timing cues off must leave audioName as it
  // was.
  AudioSettingsModel settings;
  settings.attach(context);
  settings.setTimingCues();
  EXPECT_FALSE(settings.timingCues());
  EXPECT_TRUE(settings.audioName());
  model.confirmAudioSettings();  // "CONFIRM" toggles: the paused exercise runs again
  EXPECT_FALSE(enginePaused());
  EXPECT_EQ(model.dialog(), WorkoutSessionPageModel::Dialog::None);
}

TEST_F(WorkoutSessionPageModelTest, BackPausesAndStayResumesInstructionsOnlyHoldTheClock) {
  open();
  model.phaseNext();
  model.comingUpNext();
  // Past the first tick, so the exercise is running and back() has something to pause.
  advance(2s);
  model.back();
  EXPECT_TRUE(enginePaused());
  model.stayAndFinish();
  EXPECT_FALSE(enginePaused());

  // info() is its own opposite: the first call shows the instructions and pauses, the second hides
  // them and resumes.
  model.info();
  EXPECT_TRUE(model.instructionsShown());
  EXPECT_TRUE(enginePaused());
  model.info();
  EXPECT_FALSE(model.instructionsShown());
  EXPECT_FALSE(enginePaused());

  model.leaveAnyway();
  f.scheduler.runUntilIdle();
  // Leaving asks the platform to close exactly once, and a workout left early is not counted as
  // completed.
  EXPECT_EQ(f.platform->closeRequests, 1);
  EXPECT_EQ(f.container.read(usageDataManager).workoutsCompleted, 0);
}

// A dialog belongs to the exercise it opened over: when the exercise ends under it, it closes, and
// its buttons (or the system back) no longer reach the engine, which goes on with its preview.
TEST_F(WorkoutSessionPageModelTest, DialogsCloseWithTheirExerciseAndLateTapsHoldNothing) {
  open();
  model.phaseNext();
  model.comingUpNext();
  advance(1500ms);
  model.playPause();  // paused
  model.back();       // resumed behind the leave dialog
  EXPECT_EQ(model.dialog(), WorkoutSessionPageModel::Dialog::Leave);
  // back() toggles the pause here, so from a paused exercise it starts the clock again. That lets
  // the exercise end while the dialog is open.
  EXPECT_FALSE(enginePaused());
  advance(10s);  // Squat ends: the preview of Lunge
  EXPECT_EQ(model.face(), Face::ComingUp);
  EXPECT_EQ(model.dialog(), WorkoutSessionPageModel::Dialog::None);
  // None of these three taps may act on the preview. If one of them paused the engine, the preview
  // would not be over after the next advance.
  model.stayAndFinish();
  model.confirmAudioSettings();
  model.playPause();
  // No time passed between pause and resume, so 1.5 + 10 + 3.5 makes 15 s since Squat began: its
  // own 10 s and at most 5 s of preview.
  advance(3500ms);  // the preview ends on time
  EXPECT_EQ(model.face(), Face::Exercise);
  EXPECT_EQ(model.exerciseName(), "Lunge");

  // The sound button in the exercise's first second pauses nothing; CONFIRM after the exercise
  // has ended does nothing either.
  model.openAudioSettings();
  EXPECT_EQ(model.dialog(), WorkoutSessionPageModel::Dialog::AudioSettings);
  // 11 s covers Lunge's 10 s. Its rest of 30 s is not waited for, because no move follows it.
  advance(11s);
  EXPECT_EQ(model.face(), Face::Complete);
  EXPECT_EQ(model.dialog(), WorkoutSessionPageModel::Dialog::None);
}

// The system back does what each screen's own back does.
TEST_F(WorkoutSessionPageModelTest, SystemBackFollowsEachScreensBack) {
  open();
  model.phaseNext();
  EXPECT_TRUE(model.systemBack());  // the first preview: its phase again
  EXPECT_EQ(model.face(), Face::Phase);
  model.phaseNext();
  model.comingUpNext();
  // As above, beyond the first tick, so that the back finds a running exercise to pause.
  advance(1500ms);
  EXPECT_TRUE(model.systemBack());  // the exercise: paused, and the question
  EXPECT_EQ(model.dialog(), WorkoutSessionPageModel::Dialog::Leave);
  EXPECT_TRUE(enginePaused());
  EXPECT_TRUE(model.systemBack());  // with the question open: as its close button
  EXPECT_EQ(model.dialog(), WorkoutSessionPageModel::Dialog::None);
  EXPECT_FALSE(enginePaused());
  EXPECT_EQ(model.face(), Face::Exercise);
  model.next();
  model.comingUpNext();
  model.next();
  EXPECT_EQ(model.face(), Face::Complete);
  EXPECT_FALSE(model.systemBack());  // no back of its own: the frame's rule
}

class WorkoutSessionWithoutWorkoutTest : public WorkoutSessionPageModelTest {
 protected:
  // No workout at all gives the error page, unlike the workout without blocks below, which has a
  // face of its own.
  WorkoutSessionWithoutWorkoutTest() : WorkoutSessionPageModelTest(std::nullopt) {}
};

TEST_F(WorkoutSessionWithoutWorkoutTest, ShowsTheErrorPage) {
  open();
  EXPECT_EQ(model.face(), Face::Error);
}

class EmptyWorkoutSessionTest : public WorkoutSessionPageModelTest {
 protected:
  EmptyWorkoutSessionTest() : WorkoutSessionPageModelTest(Workout{}) {}
};

TEST_F(EmptyWorkoutSessionTest, SaysThereIsNothingToPlay) {
  open();
  EXPECT_EQ(model.face(), Face::NoExercises);
  // With no blocks there is nothing to move on to, so both calls must leave the face as it is.
  model.phaseNext();
  model.next();
  EXPECT_EQ(model.face(), Face::NoExercises);
}

}  // namespace
}  // namespace zolt
