#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "runtime/manual_scheduler.h"
#include "runtime/ticker.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

struct Recorder {
  std::vector<std::pair<int, Scheduler::TimePoint>> values;
  int done = 0;
};

std::shared_ptr<TickSubscription> record(Ticker& ticker, ManualScheduler& scheduler, int n, Recorder& out) {
  return ticker.tick(
      n, [&](int v) { out.values.emplace_back(v, scheduler.now()); }, [&] { ++out.done; });
}

TEST(TickerTest, EmitsCountDownOnePerSecondThenEnds) {
  ManualScheduler scheduler;
  Ticker ticker(scheduler);
  Recorder out;
  auto sub = record(ticker, scheduler, 3, out);
  scheduler.advance(999ms);
  EXPECT_TRUE(out.values.empty());
  scheduler.advance(10s);
  ASSERT_EQ(out.values.size(), 3u);
  EXPECT_EQ(out.values[0], std::make_pair(2, Scheduler::TimePoint(1s)));
  EXPECT_EQ(out.values[2], std::make_pair(0, Scheduler::TimePoint(3s)));
  EXPECT_EQ(out.done, 1);
}

TEST(TickerTest, ZeroEndsOnTheNextTurnWithoutValues) {
  ManualScheduler scheduler;
  Ticker ticker(scheduler);
  Recorder out;
  auto sub = record(ticker, scheduler, 0, out);
  EXPECT_EQ(out.done, 0);
  scheduler.runUntilIdle();
  EXPECT_EQ(out.done, 1);
  EXPECT_TRUE(out.values.empty());
}

TEST(TickerTest, PauseKeepsTheElapsedPartOfTheSecond) {
  ManualScheduler scheduler;
  Ticker ticker(scheduler);
  Recorder out;
  auto sub = record(ticker, scheduler, 5, out);
  scheduler.advance(1400ms);  // one tick at 1 s, then 0.4 s into the next second
  sub->pause();
  scheduler.advance(30s);
  EXPECT_EQ(out.values.size(), 1u);
  sub->resume();
  scheduler.advance(599ms);
  EXPECT_EQ(out.values.size(), 1u);
  scheduler.advance(1ms);
  ASSERT_EQ(out.values.size(), 2u);
  EXPECT_EQ(out.values[1].second, Scheduler::TimePoint(1400ms + 30s + 600ms));
}

TEST(TickerTest, CancelStopsEverythingIncludingTheEnd) {
  ManualScheduler scheduler;
  Ticker ticker(scheduler);
  Recorder out;
  auto sub = record(ticker, scheduler, 2, out);
  scheduler.advance(1s);
  sub->cancel();
  scheduler.advance(10s);
  EXPECT_EQ(out.values.size(), 1u);
  EXPECT_EQ(out.done, 0);
}

// Deadlines are absolute: a noisy machine delivering every timer up to 20 ms late does not drift.
TEST(TickerTest, ThirtyMinutesOfLateTimersDoNotDrift) {
  ManualScheduler scheduler;
  scheduler.setMaxLateness(20ms, 42);
  Ticker ticker(scheduler);
  Recorder out;
  auto sub = record(ticker, scheduler, 1800, out);
  scheduler.advance(1801s);
  ASSERT_EQ(out.values.size(), 1800u);
  EXPECT_EQ(out.values.back().first, 0);
  EXPECT_GE(out.values.back().second, Scheduler::TimePoint(1800s));
  EXPECT_LE(out.values.back().second, Scheduler::TimePoint(1800s + 20ms));
}


// A pause made by the handler of the last value, or before the end of a count of 0, holds the
// end until resume().
TEST(TickerTest, APauseHoldsTheEndOfTheSequenceUntilResume) {
  for (const int count : {0, 2}) {
    ManualScheduler scheduler;
    Ticker ticker(scheduler);
    Recorder out;
    std::shared_ptr<TickSubscription> sub;
    sub = ticker.tick(
        count,
        [&](int v) {
          out.values.emplace_back(v, scheduler.now());
          if (v == 0) sub->pause();
        },
        [&] { ++out.done; });
    if (count == 0) sub->pause();
    scheduler.advance(10s);
    EXPECT_EQ(out.values.size(), static_cast<std::size_t>(count)) << count;
    EXPECT_EQ(out.done, 0) << count;
    sub->resume();
    EXPECT_EQ(out.done, 0) << count;  // on the next turn, after whatever resume() was part of
    scheduler.runUntilIdle();
    EXPECT_EQ(out.done, 1) << count;
    EXPECT_EQ(out.values.size(), static_cast<std::size_t>(count)) << count;
  }
}

// The process stood still for 10 s in the middle of a countdown (right after a value, or inside a
// second): nothing at once, counting goes on from where it stood a second later, one value a
// second, never a burst of the missed values.
TEST(TickerTest, AStallLongerThanASecondDoesNotBurst) {
  for (const Scheduler::Duration into : {Scheduler::Duration(0ms), Scheduler::Duration(400ms)}) {
    ManualScheduler scheduler;
    Ticker ticker(scheduler);
    Recorder out;
    auto sub = record(ticker, scheduler, 10, out);
    scheduler.advance(3s + into);
    ASSERT_EQ(out.values.size(), 3u);
    scheduler.jump(10s);
    EXPECT_EQ(out.values.size(), 3u) << into.count();
    scheduler.advance(999ms);
    EXPECT_EQ(out.values.size(), 3u) << into.count();
    scheduler.advance(1ms);
    ASSERT_EQ(out.values.size(), 4u) << into.count();
    EXPECT_EQ(out.values[3], std::make_pair(6, Scheduler::TimePoint(14s + into))) << into.count();
    scheduler.advance(30s);
    ASSERT_EQ(out.values.size(), 10u);
    for (std::size_t i = 4; i < out.values.size(); ++i) {
      EXPECT_EQ(out.values[i].second - out.values[i - 1].second, Scheduler::Duration(1s)) << i;
    }
    EXPECT_EQ(out.done, 1);
  }
}

// Lateness under a second is caught up on the absolute deadlines.
TEST(TickerTest, ShortLatenessIsCaughtUp) {
  ManualScheduler scheduler;
  Ticker ticker(scheduler);
  Recorder out;
  auto sub = record(ticker, scheduler, 5, out);
  scheduler.advance(1s);
  scheduler.jump(1999ms);  // the value due at 2 s comes 0.999 s late
  ASSERT_EQ(out.values.size(), 2u);
  EXPECT_EQ(out.values[1].second, Scheduler::TimePoint(2999ms));
  scheduler.advance(1ms);
  ASSERT_EQ(out.values.size(), 3u);
  EXPECT_EQ(out.values[2].second, Scheduler::TimePoint(3s));  // on its own deadline
}

}  // namespace
}  // namespace zolt
