/*
 * Tests PlaybackClock, which counts whole seconds down to 0 and then calls an end handler, on a
 * scheduler whose time moves only when a test advances it. A sequence of n gives n-1 down to 0,
 * one second apart, with the end at n seconds. The tests cover replacing, pausing and cancelling a
 * sequence, and chaining phases from the end handler without drift.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "common_widgets/playback/playback_clock.h"
#include "runtime/manual_scheduler.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

TEST(PlaybackClockTest, StartingAgainCancelsTheRunningSequence) {
  ManualScheduler scheduler;
  PlaybackClock clock(scheduler);
  std::vector<int> first;
  int firstDone = 0;
  // Values 4 and 3 arrive at one and two seconds. The second start drops the rest together with
  // the first end handler, so firstDone stays 0.
  clock.start(5, [&](int v) { first.push_back(v); }, [&] { ++firstDone; });
  scheduler.advance(2s);
  std::vector<int> second;
  clock.start(2, [&](int v) { second.push_back(v); }, [] {});
  scheduler.advance(10s);
  EXPECT_EQ(first, (std::vector<int>{4, 3}));
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(second, (std::vector<int>{1, 0}));
}

TEST(PlaybackClockTest, PauseKeepsThePartOfTheSecondAndNoSequenceIsNotPaused) {
  ManualScheduler scheduler;
  PlaybackClock clock(scheduler);
  EXPECT_FALSE(clock.isPaused());
  clock.pause();  // nothing to pause
  EXPECT_FALSE(clock.isPaused());
  EXPECT_FALSE(clock.hasSequence());

  std::vector<std::pair<int, Scheduler::TimePoint>> values;
  clock.start(3, [&](int v) { values.emplace_back(v, scheduler.now()); }, [] {});
  // Value 2 came at 1 s, and the pause at 1.4 s leaves 600 ms of the next second. After 5 s of
  // pause the clock resumes at 6.4 s, so value 1 is due at exactly 7 s.
  scheduler.advance(1400ms);
  clock.pause();
  EXPECT_TRUE(clock.isPaused());
  scheduler.advance(5s);
  clock.resume();
  EXPECT_FALSE(clock.isPaused());
  scheduler.advance(599ms);
  EXPECT_EQ(values.size(), 1u);
  scheduler.advance(1ms);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[1], std::make_pair(1, Scheduler::TimePoint(7s)));
}

TEST(PlaybackClockTest, AHandlerMayStartTheNextPhase) {
  ManualScheduler scheduler;
  PlaybackClock clock(scheduler);
  std::vector<Scheduler::TimePoint> ends;
  std::function<void()> phase = [&] {
    ends.push_back(scheduler.now());
    // Starts from inside the end handler, so the clock must accept a new sequence while it is
    // still finishing the old one.
    if (ends.size() < 3) clock.start(2, [](int) {}, phase);
  };
  clock.start(2, [](int) {}, phase);
  scheduler.advance(1min);
  EXPECT_EQ(ends, (std::vector<Scheduler::TimePoint>{2s, 4s, 6s}));
}

// Every timer fires up to 90 ms late; phases started from the previous one's end still end on the
// 2-second timeline instead of adding up each phase's lateness. A start from outside a handler
// (a person's tap) counts from the moment of the tap.
TEST(PlaybackClockTest, ChainedPhasesKeepToOneTimelineWhenTimersFireLate) {
  ManualScheduler scheduler;
  scheduler.setMaxLateness(90ms, 7);
  PlaybackClock clock(scheduler);
  std::vector<Scheduler::TimePoint> ends;
  std::function<void()> phase = [&] {
    ends.push_back(scheduler.now());
    if (ends.size() < 20) clock.start(2, [](int) {}, phase);
  };
  clock.start(2, [](int) {}, phase);
  scheduler.advance(1min);
  ASSERT_EQ(ends.size(), 20u);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    // Phase 0 is due at 2 s and phase 19 at 40 s. The bound stays at 90 ms for the last phase too,
    // which fails if lateness is carried from one phase to the next.
    const Scheduler::TimePoint due = Scheduler::Duration(2s) * static_cast<int>(i + 1);
    EXPECT_GE(ends[i], due) << "phase " << i;
    EXPECT_LE(ends[i], due + Scheduler::Duration(90ms)) << "phase " << i;
  }

  scheduler.advance(300ms);
  const Scheduler::TimePoint tapped = scheduler.now();
  Scheduler::TimePoint end{0};
  clock.start(1, [](int) {}, [&] { end = scheduler.now(); });
  scheduler.advance(2s);
  EXPECT_GE(end, tapped + Scheduler::Duration(1s));
}

TEST(PlaybackClockTest, CancelledSequenceRunsNoHandler) {
  ManualScheduler scheduler;
  PlaybackClock clock(scheduler);
  int calls = 0;
  // Even a sequence of zero seconds must not call its handlers within start(), or the cancel on
  // the next line would come too late.
  clock.start(0, [&](int) { ++calls; }, [&] { ++calls; });
  clock.cancel();
  clock.start(1, [&](int) { ++calls; }, [&] { ++calls; });
  clock.cancel();
  scheduler.advance(5s);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(clock.hasSequence());
}

}  // namespace
}  // namespace zolt
