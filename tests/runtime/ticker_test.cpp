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

}  // namespace
}  // namespace zolt
