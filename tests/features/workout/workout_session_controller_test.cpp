/*
 * Plays whole workouts against the session controller on a hand-driven clock and compares what
 * happened, and when, with expected lists. A Session bundles the scheduler, fake audio players, a
 * Timeline that logs states and cues, and a container in which these stand in for the real
 * services. A test builds a Session, calls open() to bring the controller to life, then moves the
 * clock and works the controls. Logged times are milliseconds from the start, and a mark taken
 * from the log's length separates what a step caused from what came before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "services/platform_cells.h"
#include "common_widgets/playback/playback_observer_cell.h"
#include "common_widgets/timer/timer_controller.h"
#include "common_widgets/playback/audio_settings_controller.h"
#include "features/workout/domain/workout_session_controller.h"
#include "persistence/usage_data_manager.h"
#include "platform/qt/desktop_screen_wake_lock.h"
#include "runtime/manual_scheduler.h"
#include "services/application_state.h"
#include "services/screen_awake.h"
#include "support/fake_audio_player.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

WorkoutExercise exercise(const std::string& name, std::int64_t duration, bool withAudio = false) {
  WorkoutExercise e;
  e.duration = duration;
  e.exerciseData.name = name;
  if (withAudio) {
    e.exerciseData.exerciseAudioNameUrl = "https://media.test/" + name + "-name.mp3";
    e.exerciseData.exerciseAudioCueUrl = "https://media.test/" + name + "-tips.mp3";
  }
  return e;
}

WorkoutBlock block(const std::string& name, std::int64_t repetitions, std::vector<WorkoutExercise> exercises) {
  WorkoutBlock b;
  b.blockName = name;
  b.numberOfRepetitions = repetitions;
  b.workoutExercises = std::move(exercises);
  return b;
}

Workout workoutOf(std::vector<WorkoutBlock> blocks) {
  Workout w;
  w.workoutTemplateBody.workoutName = "Test workout";
  w.workoutTemplateBody.workoutBlocks = std::move(blocks);
  return w;
}

// Every state and cue with its time in ms: "0 showPhase Warm Up 1/2", "10000 cue name".
struct Timeline final : PlaybackObserver {
  // Holds the scheduler by reference to stamp each line with its time, so the scheduler must
  // outlive it.
  explicit Timeline(Scheduler& scheduler) : scheduler(scheduler) {}
  Scheduler& scheduler;
  std::vector<std::string> lines;
  void onPlaybackEvent(const PlaybackEvent& e) override {
    std::string line = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(scheduler.now()).count());
    if (e.kind == PlaybackEvent::Kind::cue) {
      line += " cue " + e.name;
    } else {
      line += " " + e.name;
      // A block has to come with its number, and an exercise with its move and total, since one
      // test covers them together. A phase line ends with the block number alone, as in "65000
      // showPhase Main 2".
      if (e.block) line += " " + *e.block + " " + std::to_string(*e.blockNumber);
      if (e.exercise) line += " " + *e.exercise + " " + std::to_string(*e.move) + "/" + std::to_string(*e.of);
    }
    lines.push_back(line);
  }
  std::vector<std::string> cues() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find(" cue ") != std::string::npos) out.push_back(l);
    return out;
  }
};

// A countdown as a page shows it (which keeps it alive): every state it passed through.
struct ShownCountdown {
  Subscription page;
  std::vector<TimerModel> seen;
  const TimerModel& now() const { return seen.back(); }
};

// Member order matters: members are destroyed from the last up, so the subscription ends before
// the container, and the container before the wake lock list, the log, the players and the
// scheduler.
struct Session {
  ManualScheduler scheduler;
  std::shared_ptr<FakeAudioPlayerFactory> players = std::make_shared<FakeAudioPlayerFactory>(scheduler);
  std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>(scheduler);
  std::vector<bool> wakeLock;  // every change the screen's lock was told
  Container container;
  Subscription shown;

  // The wake lock callback captures this, so a Session must stay at the address where it was
  // built. The overrides go in as the container is made, before anything can read the real
  // services.
  explicit Session(const Workout& workout)
      : container(scheduler,
                  {sessionWorkout.overrideWithValue(workout), audioPlayerFactory.overrideWithValue(players),
                   audioSession.overrideWithValue(std::make_shared<FakeAudioSession>()),
                   playbackObserver.overrideWithValue(timeline),
                   screenWakeLock.overrideWithValue(
                       std::make_shared<DesktopScreenWakeLock>([this](bool held) { wakeLock.push_back(held); }))}) {
    for (const auto& b : workout.workoutTemplateBody.workoutBlocks)
      for (const auto& e : b.workoutExercises) {
        // The name lasts two seconds and the tips follow it, so an exercise that starts at 10000
        // has its tips at 12000.
        players->setClip(e.exerciseData.exerciseAudioNameUrl, {2s});
        players->setClip(e.exerciseData.exerciseAudioCueUrl, {6s});
      }
  }
  // Listening brings the controller to life and keeps it alive; the callback is empty because the
  // Timeline does the recording. Running until idle finishes the work due at the present moment,
  // so the welcome cue and the first phase are logged without any time passing.
  void open() {
    shown = container.listen(workoutSessionController,
                             std::function<void(const WorkoutSessionState*, const WorkoutSessionState&)>(
                                 [](const WorkoutSessionState*, const WorkoutSessionState&) {}));
    scheduler.runUntilIdle();
  }
  // The callback takes a raw pointer because a shared one would make the countdown own itself
  // through its subscription and never be freed. The local is the countdown, not the session's
  // subscription of the same name. A timer is picked out by its length, so phases and previews,
  // both of five seconds, show on the same one.
  std::shared_ptr<ShownCountdown> showCountdown(int seconds) {
    auto shown = std::make_shared<ShownCountdown>();
    shown->page = container.listen<TimerModel>(
        timerController(seconds), [raw = shown.get()](const TimerModel*, const TimerModel& next) { raw->seen.push_back(next); },
        true);
    return shown;
  }
  void setApplicationState(ApplicationState state) { container.notifier(applicationState).set(state); }
  WorkoutSessionController& engine() { return container.notifier(workoutSessionController); }
  WorkoutSessionState state() { return container.read(workoutSessionController); }
  int completed() { return container.read(usageDataManager).workoutsCompleted; }
  // Takes a point on the clock, not a span: from 13500, advanceTo(20000) moves it by 6500. Call it
  // with rising times.
  void advanceTo(long long ms) {
    scheduler.advance(std::chrono::milliseconds(ms) - std::chrono::duration_cast<std::chrono::milliseconds>(scheduler.now()));
  }
  // Lines logged from `ms` on.
  std::vector<std::string> since(std::size_t first) const {
    // The argument is an index into the log, not a time. Take it from lines.size() before the step
    // to be checked; if nothing was logged since, the result is empty.
    return {timeline->lines.begin() + static_cast<long>(first), timeline->lines.end()};
  }
};

// Phases and previews last five seconds each, and a phase comes only when a block begins, so the
// whole runs 5+5+30, then 5+20, then 5+5+40, which makes 115 seconds.
Workout twoBlocks() {
  return workoutOf({block("Warm Up", 1, {exercise("Squat", 30, true), exercise("Lunge", 20, true)}),
                    block("Main", 1, {exercise("Plank", 40, true)})});
}

// An exercise of 30 seconds that starts at 10000 is half-way at 25000, and its countdown cue comes
// three seconds before the end, at 37000. Moves are counted across blocks, hence Plank is 3/3. The
// clock runs far past 115 seconds, so the exact comparison also shows that nothing follows the
// complete cue.
TEST(WorkoutSessionControllerTest, TwoBlockWorkoutPlaysEveryStateAndCueAtItsSecond) {
  Session s(twoBlocks());
  s.open();
  s.scheduler.advance(10min);
  const std::vector<std::string> expected = {
      "0 cue welcome",  // asked for before the first state is published
      "0 showPhase Warm Up 1",
      "5000 comingUp Squat 1/3",
      "10000 showExercise Squat 1/3",
      "10000 cue name",
      "12000 cue tips",
      "25000 cue half-way",
      "37000 cue countdown",
      "40000 comingUp Lunge 2/3",
      "45000 showExercise Lunge 2/3",
      "45000 cue name",
      "47000 cue tips",
      "55000 cue half-way",
      "62000 cue countdown",
      "65000 showPhase Main 2",
      "70000 comingUp Plank 3/3",
      "75000 showExercise Plank 3/3",
      "75000 cue name",
      "77000 cue tips",
      "95000 cue half-way",
      "112000 cue countdown",
      "115000 sessionComplete",
      "115000 cue complete",
  };
  EXPECT_EQ(s.timeline->lines, expected);
  EXPECT_EQ(s.completed(), 1);
  const WorkoutSessionState last = s.state();
  const auto* complete = last.as<WorkoutSessionState::SessionComplete>();
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(complete->totalExercises, 3);
  // The tips of the last exercise were cut by the countdown cue and never resumed.
  EXPECT_FALSE(s.players->isPlaying("https://media.test/Plank-tips.mp3"));
}

TEST(WorkoutSessionControllerTest, StatesCarryTheFieldsTheScreensShow) {
  Session s(twoBlocks());
  s.open();
  // With position 0, rfind can match at the very start alone, so this checks how the text begins
  // and leaves the rest of the block's text free.
  EXPECT_EQ(s.state().toString().rfind("WorkoutSessionState.showPhase(seconds: 5, currentBlock: 1, totalBlocks: 2, "
                                       "block: WorkoutBlock(",
                                       0),
            0u);
  s.advanceTo(45000);
  const WorkoutSessionState state = s.state();
  const auto* shown = state.as<WorkoutSessionState::ShowExercise>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->movesToGo, 1);
  EXPECT_EQ(shown->currentNumberExercise, 2);
  EXPECT_EQ(shown->currentBlocName, "Warm Up");
  // The exercise() helper sets no block name, so the session must have filled it in from the
  // block.
  EXPECT_EQ(shown->workoutExercise.blockName, std::optional<std::string>("Warm Up"));
  // The handlers stand in the order phase, preview, exercise, complete, and the one that fits the
  // current state is called.
  const std::string shownText = state.when<std::string>(
      [](auto...) { return std::string("phase"); }, [](auto...) { return std::string("coming"); },
      [](const WorkoutExercise& e, const Workout&, int movesToGo, int n, int total, const std::string& block) {
        return e.exerciseData.name + " " + std::to_string(n) + "/" + std::to_string(total) + " " +
               std::to_string(movesToGo) + " " + block;
      },
      [](auto...) { return std::string("complete"); });
  EXPECT_EQ(shownText, "Lunge 2/3 1 Warm Up");
}

TEST(WorkoutSessionControllerTest, BlocksFlattenByRepetitionsAndAreFoundByName) {
  // An empty first block, a block played twice, a second block of the same name, then another.
  Session s(workoutOf({block("Warm Up", 0, {exercise("Skipped", 1)}),
                       block("Main", 2, {exercise("A", 1), exercise("B", 1)}),
                       block("Main", 1, {exercise("C", 1)}),
                       block("Cool Down", 1, {exercise("D", 1)})}));
  s.open();
  // The empty block gives 0, the first Main 2 x 2, and the last two blocks 1 each.
  EXPECT_EQ(s.engine().totalExercises(), 6);
  s.scheduler.advance(10min);
  std::vector<std::string> phases;
  std::vector<std::string> exercises;
  for (const auto& line : s.timeline->lines) {
    // Dropping the time leaves the order to be compared. Cool Down is number 4 because the number
    // is its place among the blocks, with the empty one and both blocks named Main counted.
    if (line.find("showPhase") != std::string::npos) phases.push_back(line.substr(line.find(' ') + 1));
    if (line.find("showExercise") != std::string::npos) exercises.push_back(line.substr(line.find(' ') + 1));
  }
  // The empty first block's name stands until the first move; "Main" then follows without a phase.
  EXPECT_EQ(phases, (std::vector<std::string>{"showPhase Warm Up 1", "showPhase Cool Down 4"}));
  // A repeated block is played through as a whole, A B A B, not each exercise twice in a row.
  EXPECT_EQ(exercises, (std::vector<std::string>{"showExercise A 1/6", "showExercise B 2/6", "showExercise A 3/6",
                                                 "showExercise B 4/6", "showExercise C 5/6", "showExercise D 6/6"}));
}

// Half-way falls on the first whole second at or after the middle: 1 of 1, 2 of 3, 4 of 7, 23 of
// 45. The countdown cue comes with three seconds left, but not in the cases of three seconds or
// fewer, and an exercise of zero seconds completes at once without a half-way cue.
TEST(WorkoutSessionControllerTest, ShortExercisesCueAtTheirTicks) {
  struct Case {
    int duration;
    std::vector<std::string> cuesFromExerciseStart;  // ms after the exercise starts
  };
  // 6 and 7 s reach half-way and the 3 s mark at one tick: the countdown cuts the half-way cue.
  const std::vector<Case> cases = {
      {0, {"0 cue complete"}},
      {1, {"1000 cue half-way", "1000 cue complete"}},
      {3, {"2000 cue half-way", "3000 cue complete"}},
      {6, {"3000 cue half-way", "3000 cue countdown", "6000 cue complete"}},
      {7, {"4000 cue half-way", "4000 cue countdown", "7000 cue complete"}},
      {45, {"23000 cue half-way", "42000 cue countdown", "45000 cue complete"}},
  };
  for (const auto& c : cases) {
    Session s(workoutOf({block("Only", 1, {exercise("E", c.duration)})}));
    s.open();
    s.scheduler.advance(10min);
    std::vector<std::string> cues;
    for (const auto& line : s.timeline->cues()) {
      const long long at = std::stoll(line.substr(0, line.find(' ')));
      // The exercise starts at 10000, after five seconds of phase and five of preview, so earlier
      // lines such as the welcome are left out. A cue at 14000 becomes "4000 cue half-way".
      if (at >= 10000) cues.push_back(std::to_string(at - 10000) + line.substr(line.find(' ')));
    }
    EXPECT_EQ(cues, c.cuesFromExerciseStart) << c.duration;
    EXPECT_EQ(s.completed(), 1) << c.duration;
  }
  {
    Session s(workoutOf({block("Only", 1, {exercise("E", 6)})}));
    s.open();
    s.advanceTo(13000);
    EXPECT_FALSE(s.players->isPlaying("asset:///audio/audio-half-way.mp3"));
    EXPECT_TRUE(s.players->isPlaying("asset:///audio/audio-countdown.mp3"));
  }
}

TEST(WorkoutSessionControllerTest, NextOnTheLastExerciseCompletesOnceWithNoLaterCue) {
  Session s(twoBlocks());
  s.open();
  s.advanceTo(76000);  // Plank runs
  s.engine().setNextExercise();  // on the last: only the audio stops
  ASSERT_NE(s.state().as<WorkoutSessionState::ShowExercise>(), nullptr);
  const std::size_t mark = s.timeline->lines.size();
  s.engine().showSuccess();  // "Last move" next
  s.engine().showSuccess();
  // Plank was due to be half-way at 95000 and to end at 115000. Running past both shows that its
  // clock no longer acts once the session is complete.
  s.scheduler.advance(10min);
  EXPECT_EQ(s.since(mark), (std::vector<std::string>{"76000 sessionComplete", "76000 cue complete"}));
  EXPECT_EQ(s.completed(), 1);
}

TEST(WorkoutSessionControllerTest, PauseHoldsTheClockAndAMoveRunsTheNewExercise) {
  Session s(twoBlocks());
  s.open();
  s.advanceTo(13500);
  s.engine().pausePlayExercise();
  EXPECT_TRUE(s.engine().isPaused());
  EXPECT_EQ(s.container.read(timerController(30)).timerState, TimerState::paused);
  s.advanceTo(20000);
  s.engine().pausePlayExercise();  // resumed after 6.5 s
  std::size_t mark = s.timeline->lines.size();
  // The pause from 13500 to 20000 moves the rest by 6500: half-way from 25000 to 31500, the
  // countdown from 37000 to 43500, the end from 40000 to 46500.
  s.advanceTo(46500);
  EXPECT_EQ(s.since(mark), (std::vector<std::string>{"31500 cue half-way", "43500 cue countdown",
                                                     "46500 comingUp Lunge 2/3"}));

  // Paused, then previous: the earlier exercise starts over and runs.
  s.advanceTo(52000);  // Lunge since 51.5 s
  s.engine().pausePlayExercise();
  s.advanceTo(60000);
  mark = s.timeline->lines.size();
  s.engine().setPreviousExercise();
  EXPECT_FALSE(s.engine().isPaused());
  s.advanceTo(90000);
  EXPECT_EQ(s.since(mark), (std::vector<std::string>{"60000 showExercise Squat 1/3", "60000 cue name",
                                                     "62000 cue tips", "75000 cue half-way", "87000 cue countdown",
                                                     "90000 comingUp Lunge 2/3"}));

  // Paused, then next: the next one's preview and exercise run.
  s.advanceTo(96000);
  s.engine().pausePlayExercise();
  mark = s.timeline->lines.size();
  // Lunge has run since 95000. Plank opens a new block, so next leads to its phase first and to
  // its preview five seconds later.
  s.engine().setNextExercise();
  s.advanceTo(101000);
  EXPECT_EQ(s.since(mark), (std::vector<std::string>{"96000 showPhase Main 2", "101000 comingUp Plank 3/3"}));
}

TEST(WorkoutSessionControllerTest, PreviousOnTheFirstAndRestartKeepTheState) {
  Session s(twoBlocks());
  s.open();
  s.advanceTo(20000);
  const std::size_t mark = s.timeline->lines.size();
  s.engine().setPreviousExercise();  // first exercise: only the audio stops
  // Restarting at 20000 moves the half-way cue from 25000 to 35000 and the end from 40000 to
  // 50000.
  s.engine().restartExercise();      // the clock starts over from 30 s; no name again
  s.advanceTo(50000);
  EXPECT_EQ(s.since(mark), (std::vector<std::string>{"35000 cue half-way", "47000 cue countdown",
                                                     "50000 comingUp Lunge 2/3"}));
}

TEST(WorkoutSessionControllerTest, SwitchesAreReadWhenEachCuePlays) {
  Session s(twoBlocks());
  s.open();
  s.advanceTo(30000);
  s.container.notifier(audioSettingsController).setTimingCues();  // off: no more timing cues
  s.container.notifier(audioSettingsController).setAudioName();   // off: tips at once
  s.scheduler.advance(10min);
  // Plank's tips come at its start, 75000, instead of 77000, since no name plays before them. They
  // are also the last cue of all, because the half-way, countdown and complete cues fall under the
  // timing switch.
  EXPECT_EQ(s.timeline->cues().back(), "75000 cue tips");
  for (const auto& line : s.timeline->cues()) {
    const long long at = std::stoll(line.substr(0, line.find(' ')));
    if (at > 30000) {
      EXPECT_TRUE(line.ends_with("tips")) << line;
    }
  }
  EXPECT_EQ(s.completed(), 1);
}

TEST(WorkoutSessionControllerTest, WithoutAudioTheSessionKeepsItsTime) {
  Session s(twoBlocks());
  s.players->failEveryLoad(true);
  s.open();
  s.scheduler.advance(10min);
  EXPECT_EQ(s.timeline->lines.at(s.timeline->lines.size() - 2), "115000 sessionComplete");
}

// Zero repetitions and an empty exercise list both give nothing to play. The controls must then do
// nothing, and the phase does not move on when its five seconds are over.
TEST(WorkoutSessionControllerTest, AWorkoutWithoutExercisesStaysOnItsFirstPhase) {
  Session s(workoutOf({block("Empty", 0, {exercise("X", 5)}), block("None", 3, {})}));
  s.open();
  s.engine().showComingUp();
  s.engine().setNextExercise();
  s.engine().pausePlayExercise();
  s.engine().restartExercise();
  s.scheduler.advance(1min);
  EXPECT_EQ(s.engine().totalExercises(), 0);
  EXPECT_EQ(s.timeline->lines, (std::vector<std::string>{"0 cue welcome", "0 showPhase Empty 1"}));
}

TEST(WorkoutSessionControllerTest, ClosingTheSessionStopsItsClockAndReleasesTheCuePlayer) {
  Session s(twoBlocks());
  s.open();
  s.advanceTo(11000);
  s.shown.reset();
  s.scheduler.runUntilIdle();
  EXPECT_FALSE(s.container.exists(workoutSessionController));
  const std::size_t mark = s.timeline->lines.size();
  s.scheduler.advance(10min);
  EXPECT_TRUE(s.since(mark).empty());
  EXPECT_EQ(s.completed(), 0);
  int disposed = 0;
  // Each comparison adds 0 or 1. Requiring 11s counts the players released at the closing itself
  // and leaves out any released during the ten minutes after it.
  for (const auto& e : s.players->events()) disposed += e.action == "dispose" && e.at == 11s;
  EXPECT_EQ(disposed, 6);
}

// The phone locked or the person switched apps: an exercise pauses as the pause button pauses it
// and stays paused on return (the person taps Play); a phase or preview holds and goes on on
// return. While away nothing counts down and no cue sounds, however many away states come.
TEST(WorkoutSessionControllerTest, LeavingTheForegroundHoldsTheSession) {
  // A phase or preview keeps the time it had left. Leaving at 2500 leaves half of its five
  // seconds, so the preview comes at 42500, that long after the return at 40000. The countdown
  // shows 0:03 meanwhile, as two whole seconds have been counted.
  struct Case {
    const char* what;
    long long awayAt;
    int countdown;           // the one the page shows then
    std::string shownAway;   // its text while away
    bool pausedOnReturn;     // the exercise waits for Play
    std::vector<std::string> afterReturn;  // the timeline from the return to 70 s later
  };
  const std::string back = "40000";
  const std::vector<Case> cases = {
      {"mid-phase, welcome sounding", 2500, 5, "0:03", false,
       {"42500 comingUp Squat 1/3", "47500 showExercise Squat 1/3", "47500 cue name", "49500 cue tips",
        "62500 cue half-way", "74500 cue countdown", "77500 comingUp Lunge 2/3", "82500 showExercise Lunge 2/3",
        "82500 cue name", "84500 cue tips", "92500 cue half-way", "99500 cue countdown",
        "102500 showPhase Main 2", "107500 comingUp Plank 3/3"}},
      {"mid-preview", 7500, 5, "0:03", false,
       {"42500 showExercise Squat 1/3", "42500 cue name", "44500 cue tips", "57500 cue half-way",
        "69500 cue countdown", "72500 comingUp Lunge 2/3", "77500 showExercise Lunge 2/3", "77500 cue name",
        "79500 cue tips", "87500 cue half-way", "94500 cue countdown", "97500 showPhase Main 2",
        "102500 comingUp Plank 3/3", "107500 showExercise Plank 3/3", "107500 cue name", "109500 cue tips"}},
      {"mid-exercise, name sounding, tips to follow", 11000, 30, "0:29", true, {}},
  };
  for (const auto& c : cases) {
    Session s(twoBlocks());
    s.open();
    auto five = s.showCountdown(5);
    std::shared_ptr<ShownCountdown> thirty;
    if (c.awayAt > 10000) {
      s.advanceTo(10000);
      thirty = s.showCountdown(30);
    }
    s.advanceTo(c.awayAt);
    const ShownCountdown& countdown = c.countdown == 5 ? *five : *thirty;
    const std::size_t mark = s.timeline->lines.size();
    const auto plays = s.players->plays();
    s.setApplicationState(ApplicationState::inactive);
    s.advanceTo(c.awayAt + 1000);
    s.setApplicationState(ApplicationState::suspended);  // a second away state changes nothing
    s.advanceTo(std::stoll(back));
    EXPECT_EQ(countdown.now(), (TimerModel{c.shownAway, TimerState::paused})) << c.what;
    // The message after << is evaluated on failure alone, so front() is reached only when the list
    // has a line.
    EXPECT_TRUE(s.since(mark).empty()) << c.what << ": " << s.since(mark).front();
    EXPECT_EQ(s.players->plays(), plays) << c.what << ": a cue started while away";
    for (const auto& clip : {"asset:///audio/audio-welcome.mp3", "https://media.test/Squat-name.mp3"})
      EXPECT_FALSE(s.players->isPlaying(clip)) << c.what << ": " << clip << " sounds while away";

    s.setApplicationState(ApplicationState::active);
    // Seventy seconds from the return ends at 110000, which is why the expected lists stop in
    // mid-workout.
    s.advanceTo(std::stoll(back) + 70000);
    EXPECT_EQ(s.since(mark), c.afterReturn) << c.what;
    EXPECT_EQ(s.engine().isPaused(), c.pausedOnReturn) << c.what;
    if (c.pausedOnReturn) {
      EXPECT_EQ(countdown.now(), (TimerModel{c.shownAway, TimerState::paused})) << c.what;
      // Play is pressed at 110000. Half-way is at 15 seconds left, so it comes 14 seconds later,
      // at 124000; the countdown follows at three left, 136000, and the end at 139000.
      s.engine().pausePlayExercise();  // Play: 29 s to go, the tips of this exercise were cut
      s.advanceTo(std::stoll(back) + 70000 + 30000);
      EXPECT_EQ(s.since(mark), (std::vector<std::string>{"124000 cue half-way", "136000 cue countdown",
                                                         "139000 comingUp Lunge 2/3"}))
          << c.what;
    }
  }
}

// The process stood still for 10 s (stopped, or the machine stalled) mid-exercise: no burst of
// ticks or cues on waking, the exercise still has the seconds it had, and it goes on a second later.
TEST(WorkoutSessionControllerTest, AStallMidExerciseIsAbsorbed) {
  Session s(twoBlocks());
  s.open();
  s.advanceTo(10000);
  auto thirty = s.showCountdown(30);
  s.advanceTo(15000);
  ASSERT_EQ(thirty->now().timeLeft, "0:25");
  const std::size_t ticks = thirty->seen.size();
  const std::size_t mark = s.timeline->lines.size();
  // The clock goes from 15000 to 25000 at once. Ten ticks would have fallen in that time; at most
  // one may be reported, and 0:25 must stand.
  s.scheduler.jump(10s);
  EXPECT_LE(thirty->seen.size(), ticks + 1);
  EXPECT_EQ(thirty->now().timeLeft, "0:25");
  EXPECT_TRUE(s.since(mark).empty());
  s.advanceTo(26000);
  EXPECT_EQ(thirty->now().timeLeft, "0:24");
  // With 25 seconds left at 25000 the exercise ends at 50000, ten seconds later than without the
  // stall, and its cues shift by the same: half-way from 25000 to 35000.
  s.advanceTo(50000);
  EXPECT_EQ(s.since(mark), (std::vector<std::string>{"35000 cue half-way", "47000 cue countdown",
                                                     "50000 comingUp Lunge 2/3"}));
}

// The screen stays on while the session's page shows it, completion included, and is let go
// when the page goes, but not while another holder still needs it.
TEST(WorkoutSessionControllerTest, TheScreenStaysOnWhileTheSessionLives) {
  Session s(workoutOf({block("Only", 1, {exercise("E", 3)})}));
  EXPECT_TRUE(s.wakeLock.empty());
  s.open();
  EXPECT_EQ(s.wakeLock, (std::vector<bool>{true}));
  // The session is complete after 13 seconds, 5+5+3. The unchanged list below shows that
  // completion does not release the lock.
  s.scheduler.advance(1min);
  ASSERT_NE(s.state().as<WorkoutSessionState::SessionComplete>(), nullptr);
  EXPECT_EQ(s.wakeLock, (std::vector<bool>{true}));
  s.shown.reset();
  s.scheduler.runUntilIdle();
  ASSERT_FALSE(s.container.exists(workoutSessionController));
  EXPECT_EQ(s.wakeLock, (std::vector<bool>{true, false}));

  // Another holder (the walkthrough's page, say) keeps it through the session's going.
  Subscription other = s.container.listen<bool>(screenAwake, [](const bool*, const bool&) {});
  s.open();
  s.shown.reset();
  s.scheduler.runUntilIdle();
  // The list holds changes, not holders: two holders add a single true, and no false comes when
  // the session goes while the other stays.
  EXPECT_EQ(s.wakeLock, (std::vector<bool>{true, false, true}));
  other.reset();
  s.scheduler.runUntilIdle();
  EXPECT_EQ(s.wakeLock, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace zolt
