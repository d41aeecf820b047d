/*
 * Runs QtScheduler on the real Qt event loop and the real clock, covering order, cancellation,
 * ownership of queued tasks and a Ticker on top of it. Nothing queued runs until a test pumps the
 * loop, so each test first sets up its tasks and then calls runLoopUntil with the condition it
 * waits for. Tasks write into locals captured by reference, which therefore have to outlive the
 * pumping.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/qt_scheduler.h"
#include "runtime/ticker.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

// Runs the event loop until done() or the limit has passed.
void runLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 2s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Reaching the limit is not reported here, so callers assert on the outcome afterwards.
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(1ms);
  }
}

TEST(QtSchedulerTest, RunsPostsAndTimersInOrderAndHonoursCancel) {
  QtScheduler scheduler;
  std::vector<std::string> order;
  scheduler.after(30ms, [&] { order.push_back("late"); });
  auto cancelled = scheduler.after(10ms, [&] { order.push_back("cancelled"); });
  scheduler.after(20ms, [&] { order.push_back("early"); });
  scheduler.post([&] { order.push_back("post"); });
  cancelled.cancel();
  const auto start = scheduler.now();
  // Had the cancelled 10 ms timer fired, it would have taken one of the three places and the
  // comparison below would fail.
  runLoopUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, (std::vector<std::string>{"post", "early", "late"}));
  EXPECT_GE(scheduler.now() - start, Scheduler::Duration(30ms));  // never early
}

TEST(QtSchedulerTest, PostedTasksRunInOrderAndATaskPostedByOneRunsAfterThoseWaiting) {
  QtScheduler scheduler;
  std::vector<std::string> order;
  scheduler.post([&] {
    order.push_back("a");
    // Queued while "a" runs, so it goes behind "b", which was already waiting.
    scheduler.post([&] { order.push_back("c"); });
  });
  scheduler.post([&] { order.push_back("b"); });
  runLoopUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(QtSchedulerTest, ATaskHoldingTheLastReferenceToItsSchedulerReleasesItSafely) {
  auto scheduler = std::make_shared<QtScheduler>();
  const std::weak_ptr<QtScheduler> watched = scheduler;
  bool ran = false;
  // The capture makes the queued task a co-owner of the scheduler that holds it. After the reset
  // below it is the last owner, so the scheduler is destroyed from within its own task handling.
  scheduler->post([held = scheduler, &ran] { ran = true; });
  auto leftOver = std::make_shared<int>(0);
  scheduler->post([held = leftOver] {});
  scheduler.reset();
  runLoopUntil([&] { return watched.expired(); });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(watched.expired());
  // One reference, the local one, means the second task's capture was destroyed too.
  EXPECT_EQ(leftOver.use_count(), 1) << "the tasks went with the scheduler";
}

TEST(QtSchedulerTest, TasksNeverRunAreDestroyedWithTheScheduler) {
  auto token = std::make_shared<int>(0);
  bool ran = false;
  {
    QtScheduler scheduler;
    scheduler.post([held = token, &ran] { ran = true; });
    // One reference is the local, the other the capture inside the queued task.
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1);
  // Gives an event left behind by the destroyed scheduler the chance to run, which would set the
  // flag.
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

// The process stands still for 2.5 s in the middle of a countdown on the real clock (a phone
// stopping it, a stalled machine): on waking no value comes at once and none is skipped; counting
// goes on a second later.
TEST(QtSchedulerTest, ATickerWakingFromAStallGoesOnWithoutABurst) {
  QtScheduler scheduler;
  Ticker ticker(scheduler);
  std::vector<std::pair<int, Scheduler::TimePoint>> values;
  int done = 0;
  auto subscription = ticker.tick(
      4, [&](int value) { values.emplace_back(value, scheduler.now()); }, [&] { ++done; });
  runLoopUntil([&] { return !values.empty(); });
  ASSERT_EQ(values.size(), 1u);
  std::this_thread::sleep_for(2500ms);  // no event is handled meanwhile
  const Scheduler::TimePoint woke = scheduler.now();
  // Three values remain at about one a second, more than the default limit of 2 s allows.
  runLoopUntil([&] { return done > 0; }, 8s);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(done, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(values[i].first, 3 - i);
  // Waking should be followed by a full second of waiting; 900 ms leaves some slack for real
  // timers. A value delivered to catch up would show a difference near zero.
  EXPECT_GE(values[1].second - woke, Scheduler::Duration(900ms)) << "a value came at once on waking";
}

}  // namespace
}  // namespace zolt
