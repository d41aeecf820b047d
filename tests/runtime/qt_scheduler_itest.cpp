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

using namespace std::chrono_literals;

namespace zolt {
namespace {

// Runs the event loop until done() or two seconds have passed.
void runLoopUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 2s;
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
  runLoopUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, (std::vector<std::string>{"post", "early", "late"}));
  EXPECT_GE(scheduler.now() - start, Scheduler::Duration(30ms));  // never early
}

TEST(QtSchedulerTest, PostedTasksRunInOrderAndATaskPostedByOneRunsAfterThoseWaiting) {
  QtScheduler scheduler;
  std::vector<std::string> order;
  scheduler.post([&] {
    order.push_back("a");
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
  scheduler->post([held = scheduler, &ran] { ran = true; });
  auto leftOver = std::make_shared<int>(0);
  scheduler->post([held = leftOver] {});
  scheduler.reset();
  runLoopUntil([&] { return watched.expired(); });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(leftOver.use_count(), 1) << "the tasks went with the scheduler";
}

TEST(QtSchedulerTest, TasksNeverRunAreDestroyedWithTheScheduler) {
  auto token = std::make_shared<int>(0);
  bool ran = false;
  {
    QtScheduler scheduler;
    scheduler.post([held = token, &ran] { ran = true; });
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace zolt
