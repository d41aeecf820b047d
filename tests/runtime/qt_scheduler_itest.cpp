#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <vector>

#include "platform/qt/qt_scheduler.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

void runLoopUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 2000 && !done(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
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

}  // namespace
}  // namespace zolt
