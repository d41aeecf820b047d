/*
 * Tests the countdown behind timerController(duration), on a scheduler moved by hand. A countdown
 * starts by itself when it is first read or listened to, gives its time left as text with a state,
 * and is disposed once nothing listens. Tests that let time pass therefore keep the subscription
 * from show() alive, and compare either the present model or the list of changes recorded since.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "common_widgets/timer/timer_controller.h"
#include "runtime/manual_scheduler.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

TEST(DurationStringTest, FormatsMinutesAndSecondsWrappingAtTheHour) {
  // Hours are dropped, not added to the minutes: 3725 s is 1 h 2 min 5 s and reads 2:05.
  const std::pair<int, const char*> cases[] = {{0, "0:00"},    {5, "0:05"},     {45, "0:45"},   {65, "1:05"},
                                               {600, "10:00"}, {3599, "59:59"}, {3600, "0:00"}, {3725, "2:05"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(_durationString(seconds), text) << seconds;
}

class TimerControllerTest : public ::testing::Test {
 protected:
  // A screen showing the countdown: keeps it alive and records every state.
  Subscription show(int duration) {
    // Records changes only; the model that exists when listening begins is not in states. The
    // subscription returned has to be kept, since the countdown goes when its last listener does.
    return container.listen<TimerModel>(timerController(duration),
                                        [this](const TimerModel*, const TimerModel& next) { states.push_back(next); });
  }
  TimerModel model(int duration) { return container.read(timerController(duration)); }
  TimerController& controller(int duration) { return container.notifier(timerController(duration)); }

  // Declared before the container that uses it, so that it is also destroyed after it.
  ManualScheduler scheduler;
  Container container{scheduler};
  std::vector<TimerModel> states;
};

TEST_F(TimerControllerTest, StartsByItselfAndFollowsTheTimeline) {
  auto screen = show(3);
  EXPECT_EQ(model(3), (TimerModel{"0:03", TimerState::initial}));
  scheduler.advance(999ms);
  EXPECT_EQ(model(3).timerState, TimerState::initial);
  scheduler.advance(5s);
  // Reaching 0:00 and finishing are two separate changes: the last tick still has the state
  // started.
  EXPECT_EQ(states, (std::vector<TimerModel>{{"0:02", TimerState::started},
                                             {"0:01", TimerState::started},
                                             {"0:00", TimerState::started},
                                             {"0:00", TimerState::finished}}));
}

TEST_F(TimerControllerTest, ZeroSecondsFinishesOnTheNextTurnWithoutStarting) {
  auto screen = show(0);
  EXPECT_EQ(model(0), (TimerModel{"0:00", TimerState::initial}));
  scheduler.runUntilIdle();
  EXPECT_EQ(states, (std::vector<TimerModel>{{"0:00", TimerState::finished}}));
}

TEST_F(TimerControllerTest, StartRestartsARunningCountdownAndResumesAPausedOne) {
  auto screen = show(10);
  scheduler.advance(3s);
  // The text stays at 0:07 until the next tick, which shows 0:09 rather than 0:06.
  controller(10).start();  // running: back to the full duration, phase unchanged until the tick
  EXPECT_EQ(model(10), (TimerModel{"0:07", TimerState::started}));
  scheduler.advance(1s);
  EXPECT_EQ(model(10).timeLeft, "0:09");
  // Pausing 400 ms after the tick leaves 600 ms of the second. The minute of pause does not count,
  // so 0:08 comes exactly 600 ms after the start.
  scheduler.advance(400ms);
  controller(10).pause();
  EXPECT_EQ(model(10), (TimerModel{"0:09", TimerState::paused}));
  scheduler.advance(1min);
  controller(10).start();
  EXPECT_EQ(model(10), (TimerModel{"0:09", TimerState::started}));
  scheduler.advance(599ms);
  EXPECT_EQ(model(10).timeLeft, "0:09");
  scheduler.advance(1ms);  // the rest of the paused second
  EXPECT_EQ(model(10).timeLeft, "0:08");
}

TEST_F(TimerControllerTest, PauseInTheFirstSecondThenStartResumes) {
  auto screen = show(5);
  scheduler.advance(500ms);
  // No tick has come yet, so the state goes from initial straight to paused. The remaining 500 ms
  // are kept, and 0:04 comes after them.
  controller(5).pause();
  EXPECT_EQ(model(5), (TimerModel{"0:05", TimerState::paused}));
  controller(5).start();
  scheduler.advance(500ms);
  EXPECT_EQ(model(5), (TimerModel{"0:04", TimerState::started}));
}

TEST_F(TimerControllerTest, ResetAfterFinishingCountsDownAgain) {
  auto screen = show(2);
  scheduler.advance(3s);
  EXPECT_EQ(model(2).timerState, TimerState::finished);
  // Reset alone sets the countdown going again; no start() is needed.
  controller(2).reset();
  EXPECT_EQ(model(2), (TimerModel{"0:02", TimerState::initial}));
  scheduler.advance(1s);
  EXPECT_EQ(model(2), (TimerModel{"0:01", TimerState::started}));
}

TEST_F(TimerControllerTest, PausedAfterFinishingStaysPut) {
  auto screen = show(1);
  scheduler.advance(2s);
  // Both calls still change the state, but no sequence is left to pause or resume, so the text
  // stays 0:00 and finished does not come again.
  controller(1).pause();
  controller(1).start();
  scheduler.advance(5s);
  EXPECT_EQ(model(1), (TimerModel{"0:00", TimerState::started}));
}

TEST_F(TimerControllerTest, SameDurationIsOneCountdownAndAnUnshownOneStops) {
  auto first = show(30);
  auto second = show(30);
  scheduler.advance(5s);
  // One reset is seen by both screens because the duration is the key. The countdown outlives the
  // first release and goes after the second; showing 30 again then makes a fresh one that begins
  // at 0:30.
  controller(30).reset();
  EXPECT_EQ(model(30).timeLeft, "0:30");
  first.reset();
  second.reset();
  scheduler.runUntilIdle();
  EXPECT_FALSE(container.exists(timerController(30)));
  EXPECT_EQ(scheduler.pendingCount(), 0u);  // its ticks stopped with it
  auto again = show(30);
  scheduler.advance(1s);
  EXPECT_EQ(model(30), (TimerModel{"0:29", TimerState::started}));
}

TEST_F(TimerControllerTest, AnEngineTouchingAnUnshownCountdownSeesItDisposedRightAfter) {
  // Reaching the controller creates the countdown without a listener. It still exists right after
  // the call and is disposed on the scheduler's next turn.
  controller(45).pause();
  EXPECT_TRUE(container.exists(timerController(45)));
  scheduler.runUntilIdle();
  EXPECT_FALSE(container.exists(timerController(45)));
}

TEST(TimerModelTest, TextForm) {
  EXPECT_EQ((TimerModel{"1:05", TimerState::paused}).toString(),
            "TimerModel(timeLeft: 1:05, timerState: TimerState.paused)");
}

}  // namespace
}  // namespace zolt
