#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/qt/desktop_screen_wake_lock.h"
#include "runtime/manual_scheduler.h"
#include "services/platform_cells.h"
#include "services/screen_awake.h"

namespace zolt {
namespace {

class RefusingWakeLock final : public ScreenWakeLock {
 public:
  void setHeld(bool) override { throw std::runtime_error("not allowed"); }
};

// Closing the module (its container going) lets the screen sleep again, whatever still holds it.
TEST(ScreenAwakeTest, ClosingTheModuleReleasesTheLock) {
  ManualScheduler scheduler;
  std::vector<bool> changes;
  auto lock = std::make_shared<DesktopScreenWakeLock>([&](bool held) { changes.push_back(held); });
  // The page outlives the container here, as a host may tear down in any order.
  Subscription page;
  {
    Container container(scheduler, {screenWakeLock.overrideWithValue(lock)});
    page = container.listen<bool>(screenAwake, [](const bool*, const bool&) {});
    EXPECT_TRUE(container.read(screenAwake));
    EXPECT_TRUE(lock->held());
    scheduler.runUntilIdle();
  }
  EXPECT_FALSE(lock->held());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// A platform that refuses the lock, or a module made without one, costs the lock, not the page.
TEST(ScreenAwakeTest, WithoutAWorkingLockThePageStillOpens) {
  for (const bool refusing : {true, false}) {
    ManualScheduler scheduler;
    std::vector<Override> overrides;
    if (refusing) overrides.push_back(screenWakeLock.overrideWithValue(std::make_shared<RefusingWakeLock>()));
    Container container(scheduler, std::move(overrides));
    Subscription page = container.listen<bool>(screenAwake, [](const bool*, const bool&) {});
    EXPECT_FALSE(container.read(screenAwake)) << refusing;
    page.reset();
    EXPECT_NO_THROW(scheduler.runUntilIdle()) << refusing;
  }
}

}  // namespace
}  // namespace zolt
