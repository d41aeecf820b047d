#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "runtime/manual_scheduler.h"
#include "runtime/scheduler.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

struct Journal {
  std::vector<std::string> events;
};

QCoro::Task<void> waitInDelay(Scheduler& scheduler, std::shared_ptr<Journal> journal) {
  try {
    co_await delay(scheduler, 1s);
    journal->events.push_back("resumed");
  } catch (const DelayCancelled&) {
    journal->events.push_back("cancelled");
    throw;
  }
}

// The caller of a waiting coroutine, as a cell's build or a player's load awaits one.
QCoro::Task<void> awaitTheWait(Scheduler& scheduler, std::shared_ptr<Journal> journal) {
  try {
    co_await waitInDelay(scheduler, journal);
  } catch (const DelayCancelled&) {
    journal->events.push_back("caller saw it");
  }
}

// A coroutine suspended in delay() whose scheduler goes away ends (its caller sees why), and every
// frame of the chain is freed: nothing it holds stays alive.
TEST(DelayTest, ACoroutineWaitingOnASchedulerThatGoesAwayIsFreedWithItsCaller) {
  auto journal = std::make_shared<Journal>();
  auto scheduler = std::make_unique<ManualScheduler>();
  {
    [[maybe_unused]] auto task = awaitTheWait(*scheduler, journal);
  }
  EXPECT_EQ(journal.use_count(), 3);  // held by both suspended frames
  scheduler.reset();
  EXPECT_EQ(journal->events, (std::vector<std::string>{"cancelled", "caller saw it"}));
  EXPECT_EQ(journal.use_count(), 1);
}

TEST(DelayTest, ADelayThatEndsResumesNormally) {
  auto journal = std::make_shared<Journal>();
  ManualScheduler scheduler;
  {
    [[maybe_unused]] auto task = awaitTheWait(scheduler, journal);
  }
  scheduler.advance(999ms);
  EXPECT_TRUE(journal->events.empty());
  scheduler.advance(1ms);
  EXPECT_EQ(journal->events, (std::vector<std::string>{"resumed"}));
  EXPECT_EQ(journal.use_count(), 1);
}

}  // namespace
}  // namespace zolt
