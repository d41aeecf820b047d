/*
 * Checks the rules of a guided session, where guidedStep takes a session and an event and returns
 * the next session with a list of effects to carry out. The first half feeds single events to
 * hand-made sessions and compares the effects as text, in order. The second half uses
 * GuidedTimeline, which feeds clock events back into the session as simulated time advances, and
 * compares what happened at which millisecond. Both halves run the workout rules and the
 * walkthrough rules, which differ in how they start, count, pause and end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common_widgets/playback/guided_step.h"
#include "guided_timeline.h"

namespace zolt {
namespace {

using namespace testing_guided;

// Turns effects into text so that a failed comparison shows readable lines; comparing whole
// vectors also checks the order and catches extra effects.
Lines described(const std::vector<GuidedEffect>& effects) {
  Lines out;
  for (const auto& e : effects) out.push_back(describe(e));
  return out;
}

// A session with nothing but its rules, as it is before guided::Start brings the exercises and
// blocks.
GuidedSession fresh(GuidedRules rules) {
  GuidedSession s;
  s.rules = std::move(rules);
  return s;
}

// A session of `rules` over exercises a (30 s), b (20 s), c (40 s), at `screen` on exercise `index`.
GuidedSession sessionAt(GuidedRules rules, GuidedScreen screen, int index, GuidedClock clock = GuidedClock::running) {
  GuidedSession s;
  s.rules = std::move(rules);
  s.items = {item(30, "a", "Warm Up"), item(20, "b", "Warm Up"), item(40, "c", "Main")};
  s.blocks = {"Warm Up", "Main"};
  s.index = index;
  // Kept in line with the index: a and b belong to "Warm Up", the first block, and c to "Main",
  // the second.
  s.block = index == 2 ? 2 : 1;
  s.screen = screen;
  s.clock = clock;
  // An inactive session ignores the events sent to it, so without this the transitions below would
  // give no effects.
  s.active = true;
  return s;
}

TEST(GuidedStepTest, EachTransitionsEffectsInOrder) {
  const GuidedRules workout = workoutRules();
  const GuidedRules walkthrough = prescriptionRules();
  using S = GuidedScreen;
  using C = GuidedClock;
  // Each row starts from its own session, so rows are independent and can be added or moved
  // freely. In a workout the clock and the countdown both start at the exercise's length, 20 and
  // 20. In the walkthrough the clock gets one tick more, 21 against 20, so that the countdown can
  // reach 0 before the exercise ends. No tick has run in the sessions made by sessionAt, so a
  // pause reports the full time, such as 30 for exercise a.
  const struct Case {
    const char* note;
    GuidedSession from;
    GuidedEvent event;
    Lines effects;
    GuidedScreen screen;
    int index;
  } cases[] = {
      {"the workout opens on the first phase, the welcome first", fresh(workout),
       guided::Start{{item(30, "a", "Warm Up")}, {"Warm Up"}, 0},
       {"cue welcome", "publish phase", "clock start 5", "countdown reset 5"}, S::phase, 0},
      {"the walkthrough starts the picked exercise at once, its clock one tick past its countdown",
       fresh(walkthrough), guided::Start{{item(30, "a"), item(20, "b")}, {}, 1},
       {"publish exercise", "clock start 21", "countdown reset 20", "cue name"}, S::exercise, 1},
      {"a workout without exercises stays on its phase", fresh(workout),
       guided::Start{{}, {"Empty"}, 0}, {"cue welcome", "publish phase"}, S::phase, 0},
      {"the end of a phase shows the preview", sessionAt(workout, S::phase, 0), guided::ClockDone{},
       {"publish preview", "clock start 5", "countdown reset 5"}, S::preview, 0},
      {"the end of a preview runs the exercise, its clock and countdown together",
       sessionAt(workout, S::preview, 1), guided::ClockDone{},
       {"publish exercise", "clock start 20", "countdown reset 20", "cue name"}, S::exercise, 1},
      {"the end of an exercise within a block: its audio stops, the next one's preview",
       sessionAt(workout, S::exercise, 0), guided::ClockDone{},
       {"cue stop all", "video forget", "publish preview", "clock start 5", "countdown reset 5"}, S::preview, 1},
      {"the end of an exercise before another block: that block's phase", sessionAt(workout, S::exercise, 1),
       guided::ClockDone{}, {"cue stop all", "video forget", "publish phase", "clock start 5", "countdown reset 5"},
       S::phase, 2},
      {"the end of the last exercise completes the workout, counted", sessionAt(workout, S::exercise, 2),
       guided::ClockDone{}, {"clock cancel", "publish complete", "cue complete", "count"}, S::complete, 2},
      {"the walkthrough wraps to the first after the last", sessionAt(walkthrough, S::exercise, 2),
       guided::ClockDone{}, {"cue stop all", "video forget", "publish preview", "clock start 5", "countdown reset 5"},
       S::preview, 0},
      {"a walkthrough arriving at its last exercise pauses that video", sessionAt(walkthrough, S::exercise, 1),
       guided::ClockDone{},
       {"cue stop all", "video forget", "publish preview", "clock start 5", "countdown reset 5", "video pause c.mp4"},
       S::preview, 2},
      {"half-way and the three-second mark of a 30 s exercise", sessionAt(workout, S::exercise, 0),
       guided::Tick{15}, {"cue half-way"}, S::exercise, 0},
      {"ticks of a phase sound nothing", sessionAt(workout, S::phase, 0), guided::Tick{3}, {}, S::phase, 0},
      {"workout pause: clock, countdown, video, then the tips", sessionAt(workout, S::exercise, 0),
       guided::PausePlay{}, {"clock pause", "countdown pause 30", "video pause a.mp4", "cue toggle tips"}, S::exercise,
       0},
      {"walkthrough pause: the tips first", sessionAt(walkthrough, S::exercise, 0), guided::PausePlay{},
       {"cue toggle tips", "clock pause", "countdown pause 30", "video pause a.mp4"}, S::exercise, 0},
      {"resume", sessionAt(workout, S::exercise, 0, C::paused), guided::PausePlay{},
       {"clock resume", "countdown start 30", "video play a.mp4", "cue toggle tips"}, S::exercise, 0},
      {"the instructions hold the clock, never the video", sessionAt(workout, S::exercise, 0),
       guided::PlayPauseTimer{}, {"cue toggle tips", "clock pause", "countdown pause 30"}, S::exercise, 0},
      {"restart: clock, video and countdown from the start", sessionAt(workout, S::exercise, 1, C::paused),
       guided::Restart{}, {"clock start 20", "video reset b.mp4", "countdown reset 20"}, S::exercise, 1},
      {"workout previous resets the countdown left, then runs the one before",
       sessionAt(workout, S::exercise, 1), guided::Previous{},
       {"cue stop all", "countdown reset 20", "video forget", "publish exercise", "clock start 30",
        "countdown reset 30", "cue name"},
       S::exercise, 0},
      {"walkthrough previous: the countdown shown restarts with the clock", sessionAt(walkthrough, S::exercise, 1),
       guided::Previous{},
       {"cue stop all", "video forget", "publish exercise", "clock start 31", "countdown reset 30", "cue name"},
       S::exercise, 0},
      {"previous on the first exercise only stops the audio", sessionAt(walkthrough, S::preview, 0),
       guided::Previous{}, {"cue stop all"}, S::preview, 0},
      {"back on a later phase: the last exercise of the block before", sessionAt(workout, S::phase, 2),
       guided::Previous{},
       {"cue stop all", "countdown reset 40", "video forget", "publish exercise", "clock start 20",
        "countdown reset 20", "cue name"},
       S::exercise, 1},
      {"back on the first preview: its phase again", sessionAt(workout, S::preview, 0), guided::ShowPhase{},
       {"publish phase", "clock start 5", "countdown reset 5"}, S::phase, 0},
      {"next on the last exercise only stops the audio", sessionAt(workout, S::exercise, 2), guided::Next{},
       {"cue stop all"}, S::exercise, 2},
      {"the next control on the last exercise completes at once", sessionAt(workout, S::exercise, 2),
       guided::ShowSuccess{}, {"clock cancel", "publish complete", "cue complete", "count"}, S::complete, 2},
      {"the page going stops the clock and drops video requests", sessionAt(walkthrough, S::exercise, 1),
       guided::Stop{}, {"clock cancel", "video forget"}, S::exercise, 1},
      {"leaving the foreground during an exercise pauses it as the button does, then silences",
       sessionAt(workout, S::exercise, 0), guided::Away{},
       {"clock pause", "countdown pause 30", "video pause a.mp4", "cue toggle tips", "cue silence"}, S::exercise, 0},
      {"leaving the foreground holds a phase", sessionAt(workout, S::phase, 0), guided::Away{},
       {"clock pause", "countdown pause 5", "cue silence"}, S::phase, 0},
  };
  for (const auto& c : cases) {
    // The new state comes back in the result and the starting session is left as it was, so the
    // checks read r.session and not c.from.
    const GuidedStepResult r = guidedStep(c.from, c.event);
    EXPECT_EQ(described(r.effects), c.effects) << c.note;
    EXPECT_EQ(r.session.screen, c.screen) << c.note;
    EXPECT_EQ(r.session.index, c.index) << c.note;
  }
}

// A control belongs to its screen: once the session shows another screen (or no page shows it),
// a late tap changes nothing, so a dialog left open can never hold a phase or a preview.
TEST(GuidedStepTest, ControlsOfAnotherScreenDoNothing) {
  using S = GuidedScreen;
  const struct Case {
    GuidedScreen screen;
    GuidedEvent event;
  } cases[] = {
      {S::phase, guided::PausePlay{}},      {S::preview, guided::PausePlay{}},    {S::complete, guided::PausePlay{}},
      {S::preview, guided::PlayPauseTimer{}}, {S::phase, guided::Restart{}},      {S::preview, guided::Next{}},
      {S::phase, guided::ShowExercise{}},   {S::exercise, guided::ShowExercise{}}, {S::exercise, guided::ShowPreview{}},
      {S::exercise, guided::ShowPhase{}},   {S::preview, guided::ShowSuccess{}},  {S::complete, guided::Previous{}},
  };
  // Both sets of rules share these guards, so each pair of screen and event is tried with both, at
  // the middle exercise, where a previous and a next one exist.
  for (const GuidedRules& rules : {workoutRules(), prescriptionRules()}) {
    for (const auto& c : cases) {
      const GuidedSession from = sessionAt(rules, c.screen, 1);
      const GuidedStepResult r = guidedStep(from, c.event);
      EXPECT_TRUE(r.effects.empty()) << static_cast<int>(c.screen) << " " << c.event.index();
      // Compares the whole session, since a field changed without an effect would still alter a
      // later step.
      EXPECT_EQ(r.session, from);
    }
  }
  GuidedSession stopped = sessionAt(workoutRules(), GuidedScreen::exercise, 1);
  stopped.active = false;
  // The screen is an exercise, where each of these events would otherwise have an effect; Tick{3},
  // for one, sounds the countdown. The inactive flag alone has to stop them.
  for (const GuidedEvent& e : {GuidedEvent{guided::PausePlay{}}, GuidedEvent{guided::Next{}},
                               GuidedEvent{guided::ClockDone{}}, GuidedEvent{guided::Tick{3}}})
    EXPECT_TRUE(guidedStep(stopped, e).effects.empty());
  // The walkthrough never completes.
  EXPECT_TRUE(guidedStep(sessionAt(prescriptionRules(), GuidedScreen::exercise, 2), guided::ShowSuccess{}).effects.empty());
}

TEST(GuidedStepTest, WorkoutTimelineToTheSecond) {
  GuidedTimeline t(workoutRules());
  t.start({item(30, "a", "Warm Up"), item(20, "b", "Warm Up"), item(40, "c", "Main")}, {"Warm Up", "Main"});
  // The workout ends at 115 s. Running on to 200 s shows that nothing follows its completion.
  t.advanceTo(200'000);
  // Phases and previews last 5 s each. Exercise a runs from 10 to 40 s, with its half-way cue at
  // 25 and its countdown cue at 37, when 3 s are left. Exercise b shares its block, so a preview
  // follows directly at 40. Exercise c opens a new block, so its phase comes first at 65 and its
  // preview at 70, and it runs from 75 to 115.
  EXPECT_EQ(t.takeScreensAndCues(), (Lines{
                                        "0 cue welcome",            "0 publish phase 0",
                                        "5000 publish preview 0",   "10000 publish exercise 0",
                                        "10000 cue name",           "25000 cue half-way",
                                        "37000 cue countdown",      "40000 publish preview 1",
                                        "45000 publish exercise 1", "45000 cue name",
                                        "55000 cue half-way",       "62000 cue countdown",
                                        "65000 publish phase 2",    "70000 publish preview 2",
                                        "75000 publish exercise 2", "75000 cue name",
                                        "95000 cue half-way",       "112000 cue countdown",
                                        "115000 publish complete 2", "115000 cue complete",
                                    }));
}

TEST(GuidedStepTest, WalkthroughTimelineWrapsAndRestartsItsCountdownWithThePrevious) {
  GuidedTimeline t(prescriptionRules());
  t.start({item(6, "a"), item(10, "b")}, {}, 1);
  t.advanceTo(11'000);  // b: 11 ticks (10 ... 0), then the preview of a
  // The extra tick moves each cue of b one second later than its length suggests: half-way, with 5
  // left, comes at 6 s instead of 5, and the countdown cue, with 3 left, at 8 s instead of 7. A
  // walkthrough also opens without a phase or a welcome.
  EXPECT_EQ(t.takeScreensAndCues(),
            (Lines{"0 publish exercise 1", "0 cue name", "6000 cue half-way", "8000 cue countdown",
                   "11000 publish preview 0"}));
  t.advanceTo(19'000);  // a runs from 16 s
  // take() hands over the recorded lines and empties the record, so the comparison at the end sees
  // just what happens at 24 s.
  t.take();
  t.send(guided::Restart{});
  t.advanceTo(20'000);
  // a restarted at 19 s, next at 20 s; b runs, and previous goes back to a: the countdown of a
  // restarts with its clock (it is not the one b left behind).
  t.send(guided::Next{});
  // The preview of b began at 20 s and would end at 25, so at 24 it is still showing and
  // ShowExercise is accepted.
  t.advanceTo(24'000);
  t.take();
  t.send(guided::ShowExercise{});
  // Sent at the same moment, so b's countdown still stands at its full 10. The 6 expected below
  // shows that a's own length is used.
  t.send(guided::Previous{});
  EXPECT_EQ(t.take(), (Lines{"24000 publish exercise 1", "24000 countdown reset 10", "24000 cue name",
                             "24000 cue stop all", "24000 video forget", "24000 publish exercise 0",
                             "24000 countdown reset 6", "24000 cue name"}));
}

TEST(GuidedStepTest, PausedSessionsStandStillAndAwayHoldsOnlyWhatItHeld) {
  GuidedTimeline t(workoutRules());
  t.start({item(10, "a", "W"), item(10, "b", "W")}, {"W"});
  // The phase lasts 5000 ms, so leaving at 2400 keeps 2600 in hand. Coming back at 60000 ends it
  // at 62600, and the check one millisecond earlier proves that the part of a second already run
  // is neither lost nor counted twice.
  t.advanceTo(2'400);
  t.send(guided::Away{});  // the phase holds 2.6 s short of its end
  t.advanceTo(60'000);
  EXPECT_EQ(t.session().screen, GuidedScreen::phase);
  t.send(guided::Back{});
  t.advanceTo(62'599);
  EXPECT_EQ(t.session().screen, GuidedScreen::phase);
  t.advanceTo(62'600);
  EXPECT_EQ(t.session().screen, GuidedScreen::preview);

  t.advanceTo(68'000);  // the exercise runs from 67.6 s
  t.send(guided::Away{});
  // Back resumes what Away itself held, a phase or a preview. An exercise was paused as if by its
  // button, so it waits for that button.
  t.send(guided::Back{});  // an exercise paused by leaving stays paused
  t.advanceTo(100'000);
  EXPECT_EQ(t.session().screen, GuidedScreen::exercise);
  EXPECT_EQ(t.session().clock, GuidedClock::paused);
  // The exercise ran from 67.6 to 68.0 s, so 9.6 of its 10 s remain. Resumed at 100 s, it ends at
  // 109.6, where the preview of the next exercise begins.
  t.send(guided::PausePlay{});  // 0.6 s of the second were left
  t.advanceTo(109'599);
  EXPECT_EQ(t.session().index, 0);
  t.advanceTo(109'600);
  EXPECT_EQ(t.session().screen, GuidedScreen::preview);
  EXPECT_EQ(t.session().index, 1);
  // The pause set a video flag for the first exercise, which must not carry over to the second.
  EXPECT_FALSE(t.session().videoPaused);  // the next exercise runs
}

// A pause asked of a video that the session then leaves is dropped, and an exercise never runs
// with a video the session paused.
TEST(GuidedStepTest, VideoRequestsDoNotOutliveTheirExercise) {
  GuidedTimeline t(prescriptionRules());
  // A walkthrough starts on the exercise itself, so PausePlay is accepted at time 0 without
  // advancing the clock.
  t.start({item(5, "a"), item(5, "b")});
  t.send(guided::PausePlay{});
  t.send(guided::Next{});
  const Lines lines = t.take();
  // Searches for single lines, because the other effects of these steps do not matter here.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "0 video pause a.mp4"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "0 video forget"), lines.end());
  // Exercise b is the last one, yet moving to it with Next leaves its video unpaused; the pause on
  // arrival, checked below, comes when the clock runs out.
  EXPECT_FALSE(t.session().videoPaused);

  // Arriving at the last exercise pauses its video on the preview; its exercise plays it again.
  GuidedTimeline u(prescriptionRules());
  u.start({item(5, "a"), item(5, "b")});
  // Exercise a takes its 5 s and one tick more, so the preview of b begins at 6 s.
  u.advanceTo(6'000);
  EXPECT_EQ(u.session().screen, GuidedScreen::preview);
  EXPECT_TRUE(u.session().videoPaused);
  u.take();
  // Cuts the preview short, so the exercise starts at 6000 as well, and the play request must undo
  // the pause made on arrival.
  u.send(guided::ShowExercise{});
  const Lines shown = u.take();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "6000 video play b.mp4"), shown.end());
}

}  // namespace
}  // namespace zolt
