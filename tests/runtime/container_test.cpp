#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <pthread.h>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/cells.h"
#include "runtime/manual_scheduler.h"
#include "support/gate.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

struct Profile {
  std::string name;
  int age = 0;
  bool operator==(const Profile&) const = default;
};

class ProfileNotifier : public Notifier<Profile> {
 public:
  Profile build() override { return {"Ann", 30}; }
  void rename(std::string name) { setState(Profile{std::move(name), state().age}); }
  void birthday() { setState(Profile{state().name, state().age + 1}); }
  void renameAndAge(std::string name) { setState(Profile{std::move(name), state().age + 1}); }
};

inline const NotifierCell<ProfileNotifier> profileCell{Lifetime::keepAlive};
inline const ValueCell<int> counterCell{[](Ref&) { return 0; }, Lifetime::keepAlive};

int doubledBuilds = 0;
inline const ComputedCell<int> doubledCell{[](Ref& ref) {
  ++doubledBuilds;
  return ref.watch(counterCell) * 2;
}};

int nameLengthBuilds = 0;
inline const ComputedCell<std::size_t> nameLengthCell{[](Ref& ref) {
  ++nameLengthBuilds;
  return ref.watch(profileCell.select(&Profile::name)).size();
}};

int readOnceBuilds = 0;
inline const ComputedCell<int> readOnceCell{[](Ref& ref) {
  ++readOnceBuilds;
  return ref.read(counterCell);
}};

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { doubledBuilds = nameLengthBuilds = readOnceBuilds = 0; }
  ManualScheduler scheduler;
  Container container{scheduler};
};

TEST_F(ContainerTest, WatchRebuildsOnlyWhenTheValueChangesByEquality) {
  std::vector<int> seen;
  auto sub = container.listen<int>(doubledCell, [&](const int*, const int& next) { seen.push_back(next); });
  EXPECT_EQ(container.read(doubledCell), 0);
  container.notifier(counterCell).set(2);
  container.notifier(counterCell).set(2);  // equal: no change, no rebuild
  container.notifier(counterCell).set(5);
  EXPECT_EQ(seen, (std::vector<int>{4, 10}));
  EXPECT_EQ(doubledBuilds, 3);
}

TEST_F(ContainerTest, ReadDoesNotSubscribe) {
  auto sub = container.listen<int>(readOnceCell, [](const int*, const int&) {});
  container.notifier(counterCell).set(7);
  EXPECT_EQ(container.read(readOnceCell), 0);
  EXPECT_EQ(readOnceBuilds, 1);
}

TEST_F(ContainerTest, SelectRebuildsOnlyWhenTheSelectedFieldChanges) {
  auto sub = container.listen<std::size_t>(nameLengthCell, [](const std::size_t*, const std::size_t&) {});
  EXPECT_EQ(container.read(nameLengthCell), 3u);
  container.notifier(profileCell).birthday();  // age only
  EXPECT_EQ(nameLengthBuilds, 1);
  container.notifier(profileCell).rename("Bea");  // same length, but the name changed
  EXPECT_EQ(nameLengthBuilds, 2);
  container.notifier(profileCell).rename("Beatrice");
  EXPECT_EQ(container.read(nameLengthCell), 8u);
  EXPECT_EQ(nameLengthBuilds, 3);
}

// A build whose inputs change from one rebuild to the next: in another order, one input now
// selected by a field instead of whole, one dropped. Each input it watches now still rebuilds it,
// only by the part it watches now, and the one it dropped no longer does and goes away.
inline const ValueCell<bool> swappedCell{[](Ref&) { return false; }, Lifetime::keepAlive};
int droppedDisposed = 0;
inline const ValueCell<int> droppedCell{[](Ref& ref) {
  ref.onDispose([] { ++droppedDisposed; });
  return 0;
}};
int shiftingBuilds = 0;
inline const ComputedCell<std::string> shiftingCell{[](Ref& ref) {
  ++shiftingBuilds;
  if (!ref.watch(swappedCell)) {
    const Profile profile = ref.watch(profileCell);
    return profile.name + std::to_string(ref.watch(counterCell) + ref.watch(droppedCell));
  }
  const int counter = ref.watch(counterCell);
  return ref.watch(profileCell.select(&Profile::name)) + std::to_string(counter);
}};

TEST_F(ContainerTest, InputsThatMoveOrChangeBetweenBuildsAreFollowedAsTheyAreNow) {
  droppedDisposed = shiftingBuilds = 0;
  auto sub = container.listen<std::string>(shiftingCell, [](const std::string*, const std::string&) {});
  container.notifier(profileCell).birthday();  // watched whole: rebuilds
  EXPECT_EQ(shiftingBuilds, 2);
  container.notifier(swappedCell).set(true);
  scheduler.runUntilIdle();
  EXPECT_EQ(shiftingBuilds, 3);
  EXPECT_EQ(droppedDisposed, 1);
  EXPECT_FALSE(container.exists(droppedCell));
  container.notifier(profileCell).birthday();  // now only the name is watched
  EXPECT_EQ(shiftingBuilds, 3);
  container.notifier(counterCell).set(4);
  container.notifier(profileCell).rename("Bo");
  EXPECT_EQ(shiftingBuilds, 5);
  EXPECT_EQ(container.read(shiftingCell), "Bo4");
  container.notifier(swappedCell).set(false);
  container.notifier(droppedCell).set(3);
  EXPECT_EQ(container.read(shiftingCell), "Bo7");
  EXPECT_EQ(shiftingBuilds, 7);
}

TEST_F(ContainerTest, ListenGivesPreviousAndNextAndOneOperationIsOneChange) {
  std::vector<std::pair<Profile, Profile>> changes;
  auto sub = container.listen<Profile>(
      profileCell, [&](const Profile* previous, const Profile& next) { changes.emplace_back(*previous, next); });
  container.notifier(profileCell).renameAndAge("Cy");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, (Profile{"Ann", 30}));
  EXPECT_EQ(changes[0].second, (Profile{"Cy", 31}));
}

TEST_F(ContainerTest, ListenToASelectionAndFireImmediately) {
  std::vector<int> ages;
  auto sub = container.listen(profileCell.select(&Profile::age),
                              std::function<void(const int*, const int&)>([&](const int* previous, const int& next) {
                                ages.push_back(previous ? next : -next);
                              }),
                              true);
  container.notifier(profileCell).rename("Dee");
  container.notifier(profileCell).birthday();
  EXPECT_EQ(ages, (std::vector<int>{-30, 31}));
}

// A diamond: total watches both sides of the same input and must never see them disagree.
inline const ComputedCell<int> leftCell{[](Ref& ref) { return ref.watch(counterCell) + 1; }};
inline const ComputedCell<int> rightCell{[](Ref& ref) { return ref.watch(counterCell) + 2; }};
std::vector<std::pair<int, int>> diamondSeen;
inline const ComputedCell<int> totalCell{[](Ref& ref) {
  const int left = ref.watch(leftCell);
  const int right = ref.watch(rightCell);
  diamondSeen.emplace_back(left, right);
  return left + right;
}};

TEST_F(ContainerTest, DependentsNeverSeeAHalfUpdatedWorld) {
  diamondSeen.clear();
  auto sub = container.listen<int>(totalCell, [](const int*, const int&) {});
  container.notifier(counterCell).set(10);
  for (const auto& [left, right] : diamondSeen) EXPECT_EQ(right - left, 1);
  EXPECT_EQ(diamondSeen.size(), 2u);  // first build and one rebuild
  EXPECT_EQ(container.read(totalCell), 23);
}

int disposed = 0;
int cancelled = 0;
int autoBuilds = 0;
inline const ComputedCell<int> autoCell{[](Ref& ref) {
  ++autoBuilds;
  ref.onDispose([] { ++disposed; });
  ref.onCancel([] { ++cancelled; });
  return 1;
}};
inline const ComputedCell<int> keptCell{[](Ref& ref) {
                                          ref.onDispose([] { ++disposed; });
                                          return 2;
                                        },
                                        Lifetime::keepAlive};

TEST_F(ContainerTest, AutoDisposeAtTheEndOfTheLoopTurnKeepAliveStays) {
  disposed = cancelled = 0;
  container.read(autoCell);
  container.read(keptCell);
  EXPECT_TRUE(container.exists(autoCell));  // read once: alive for the rest of this turn
  scheduler.runUntilIdle();
  EXPECT_FALSE(container.exists(autoCell));
  EXPECT_TRUE(container.exists(keptCell));
  EXPECT_EQ(disposed, 1);
}

TEST_F(ContainerTest, LastListenerLeavingCancelsThenDisposesUnlessSomeoneComesBackInTheSameTurn) {
  disposed = cancelled = 0;
  auto first = container.listen<int>(autoCell, [](const int*, const int&) {});
  first.reset();
  EXPECT_EQ(cancelled, 1);
  auto second = container.listen<int>(autoCell, [](const int*, const int&) {});  // same turn
  scheduler.runUntilIdle();
  EXPECT_TRUE(container.exists(autoCell));
  EXPECT_EQ(disposed, 0);
  second.reset();
  scheduler.runUntilIdle();
  EXPECT_FALSE(container.exists(autoCell));
  EXPECT_EQ(disposed, 1);
}

TEST_F(ContainerTest, ADisposedCellStartsAfreshOnItsNextUse) {
  disposed = autoBuilds = 0;
  container.read(autoCell);
  scheduler.runUntilIdle();
  ASSERT_EQ(disposed, 1);
  auto sub = container.listen<int>(autoCell, [](const int*, const int&) {});
  EXPECT_EQ(container.read(autoCell), 1);
  EXPECT_EQ(autoBuilds, 2);  // a new element, not the disposed one brought back
  EXPECT_TRUE(container.exists(autoCell));
}

TEST_F(ContainerTest, InvalidateRecomputesAWatchedCellAtOnceAndDropsAnUnwatchedOne) {
  int builds = 0;
  ComputedCell<int> counted{[&](Ref&) { return ++builds; }};
  auto sub = container.listen<int>(counted, [](const int*, const int&) {});
  EXPECT_EQ(container.read(counted), 1);
  container.invalidate(counted);
  EXPECT_EQ(builds, 2);
  sub.reset();
  scheduler.runUntilIdle();
  container.read(counted);
  container.invalidate(counted);  // unwatched: dropped, rebuilt on next read
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(container.read(counted), 4);
}

inline const ComputedCell<int> failingCell{[](Ref&) -> int { throw Exception("broken"); }};

TEST_F(ContainerTest, ErrorsFromABuildAreStoredAndRaisedToReaders) {
  try {
    container.read(failingCell);
    FAIL() << "expected the build's error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.toString(), "Exception: broken");
  }
}

TEST_F(ContainerTest, FamiliesShareACellPerEqualKey) {
  int builds = 0;
  ComputedFamily<std::string, int> labels{[&](Ref&, const int& n) {
    ++builds;
    return "#" + std::to_string(n);
  }};
  auto a = container.listen<std::string>(labels(1), [](const std::string*, const std::string&) {});
  auto b = container.listen<std::string>(labels(1), [](const std::string*, const std::string&) {});
  auto c = container.listen<std::string>(labels(2), [](const std::string*, const std::string&) {});
  EXPECT_EQ(container.read(labels(1)), "#1");
  EXPECT_EQ(container.read(labels(2)), "#2");
  EXPECT_EQ(builds, 2);
}

TEST_F(ContainerTest, OverridesReplaceABuildAndChildScopesOverrideForOnePart) {
  Container overridden{scheduler, {counterCell.overrideWithValue(40)}};
  EXPECT_EQ(overridden.read(doubledCell), 80);

  Container child{scheduler, {doubledCell.overrideWithValue(-1)}, &container};
  container.notifier(counterCell).set(3);
  EXPECT_EQ(child.read(doubledCell), -1);
  EXPECT_EQ(child.read(counterCell), 3);  // not overridden: the parent's cell
  EXPECT_EQ(container.read(doubledCell), 6);
  child.notifier(counterCell).set(4);
  EXPECT_EQ(container.read(counterCell), 4);
}

// ---- asynchronous cells ----

inline const ValueCell<std::string> userCell{[](Ref&) { return std::string("u1"); }, Lifetime::keepAlive};
int fetches = 0;

class GreetingController : public AsyncNotifier<std::string> {
 public:
  QCoro::Task<std::string> build() override {
    const std::string user = ref().watch(userCell);
    const int call = ++fetches;
    co_await delay(ref().scheduler(), 100ms);
    if (user == "bad") throw Exception("no such user");
    co_return "hello " + user + " #" + std::to_string(call);
  }
  void shout() { setState(LoadState<std::string>::data(state().requireValue() + "!")); }
};

inline const AsyncNotifierCell<GreetingController> greetingCell{};

class AsyncCellTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    fetches = 0;
    sub = container.listen<LoadState<std::string>>(
        greetingCell,
        [&](const LoadState<std::string>*, const LoadState<std::string>& next) { states.push_back(next); });
  }
  LoadState<std::string> current() { return container.read(greetingCell); }
  Subscription sub;
  std::vector<LoadState<std::string>> states;
};

TEST_F(AsyncCellTest, LoadsThenHoldsTheValue) {
  EXPECT_EQ(current().face(), LoadFace::loading);
  scheduler.advance(100ms);
  EXPECT_EQ(current().face(), LoadFace::value);
  EXPECT_EQ(*current().value(), "hello u1 #1");
}

TEST_F(AsyncCellTest, InvalidateRefreshesKeepingThePreviousValueVisible) {
  scheduler.advance(100ms);
  container.invalidate(greetingCell);
  EXPECT_TRUE(current().isRefreshing());
  EXPECT_FALSE(current().isReloading());
  EXPECT_EQ(current().face(), LoadFace::value);
  EXPECT_EQ(*current().value(), "hello u1 #1");
  scheduler.advance(100ms);
  EXPECT_EQ(*current().value(), "hello u1 #2");
  EXPECT_FALSE(current().isLoading());
}

// Watches the async cell: rebuilt when it goes to refreshing, which must not happen while the
// async cell is still in the middle of its own build.
inline const ComputedCell<bool> greetingRefreshingCell{[](Ref& ref) { return ref.watch(greetingCell).isRefreshing(); }};

TEST_F(AsyncCellTest, AWatcherOfAnInvalidatedAsyncCellSeesItRefreshNotAFault) {
  std::vector<bool> seen;
  auto watcher = container.listen<bool>(
      greetingRefreshingCell, [&](const bool*, const bool& next) { seen.push_back(next); }, true);
  scheduler.advance(100ms);
  container.invalidate(greetingCell);
  EXPECT_TRUE(container.read(greetingRefreshingCell));  // throws when the watcher stored a fault
  scheduler.advance(100ms);
  EXPECT_FALSE(container.read(greetingRefreshingCell));
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST_F(AsyncCellTest, AChangedInputReloadsShowingLoadingAndDropsTheStaleResult) {
  scheduler.advance(100ms);
  container.notifier(userCell).set("u2");
  EXPECT_TRUE(current().isReloading());
  EXPECT_EQ(current().face(), LoadFace::loading);
  EXPECT_EQ(*current().value(), "hello u1 #1");  // previous value kept
  scheduler.advance(50ms);
  container.notifier(userCell).set("u3");  // abandons the u2 build mid-flight
  scheduler.advance(200ms);
  EXPECT_EQ(*current().value(), "hello u3 #3");
  for (const auto& state : states) EXPECT_NE(state.value(), std::optional<std::string>("hello u2 #2"));
}

TEST_F(AsyncCellTest, ErrorsAreKeptInTheLoadStateWithThePreviousValue) {
  scheduler.advance(100ms);
  container.notifier(userCell).set("bad");
  scheduler.advance(100ms);
  EXPECT_EQ(current().face(), LoadFace::error);
  EXPECT_EQ(current().errorText(), "Exception: no such user");
  EXPECT_EQ(*current().value(), "hello u1 #1");
}

TEST_F(AsyncCellTest, OperationsReplaceTheState) {
  scheduler.advance(100ms);
  container.notifier(greetingCell).shout();
  EXPECT_EQ(*current().value(), "hello u1 #1!");
}

TEST_F(AsyncCellTest, ADisposedCellsBuildResumesSafelyAndIsDropped) {
  sub.reset();
  scheduler.runUntilIdle();  // disposed while its build awaits
  EXPECT_FALSE(container.exists(greetingCell));
  const auto statesBefore = states.size();
  scheduler.advance(50ms);
  // A new cell starts its own build; the old build's result must not land in it.
  auto again = container.listen<LoadState<std::string>>(greetingCell, [](const auto*, const auto&) {});
  scheduler.advance(60ms);  // the abandoned build resumes: it must not touch freed memory
  EXPECT_EQ(states.size(), statesBefore);
  EXPECT_EQ(current().face(), LoadFace::loading);
  scheduler.advance(50ms);
  EXPECT_EQ(*current().value(), "hello u1 #2");
}

TEST_F(AsyncCellTest, InvalidateDuringAReloadKeepsTheLoadingFace) {
  scheduler.advance(100ms);
  container.notifier(userCell).set("u2");
  container.invalidate(greetingCell);
  EXPECT_TRUE(current().isLoading());
  EXPECT_EQ(current().face(), LoadFace::loading);  // not "hello u1" as if it were refreshing
  scheduler.advance(100ms);
  EXPECT_EQ(current().face(), LoadFace::value);
  EXPECT_EQ(*current().value(), "hello u2 #3");
}

// A listener runs once the change has propagated: it can read the cell it listens to and the
// cells that watch it, and the watcher does not keep a fault for reading it.
TEST_F(AsyncCellTest, ListenersOfAnAsyncCellCanReadItAndItsWatchers) {
  std::vector<std::string> seen;
  auto reader = container.listen<LoadState<std::string>>(greetingCell, [&](const auto*, const auto& next) {
    const bool refreshing = container.read(greetingRefreshingCell);
    seen.push_back(std::to_string(next.isLoading()) + "/" + std::to_string(current().isLoading()) + "/" +
                   std::to_string(refreshing));
  });
  auto watcher = container.listen<bool>(greetingRefreshingCell, [](const bool*, const bool&) {});
  scheduler.advance(100ms);
  container.invalidate(greetingCell);
  scheduler.advance(100ms);
  EXPECT_EQ(seen, (std::vector<std::string>{"0/0/0", "1/1/1", "0/0/0"}));
  EXPECT_FALSE(container.read(greetingRefreshingCell));
}

TEST(ContainerLifetimeTest, DestroyingTheContainerWhileABuildAwaitsIsSafe) {
  ManualScheduler scheduler;
  {
    Container container{scheduler};
    auto sub = container.listen<LoadState<std::string>>(greetingCell, [](const auto*, const auto&) {});
  }
  scheduler.advance(1s);
  EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// An override of an async cell, as tests of pages do.
TEST(ContainerOverrideTest, AsyncCellsCanBeOverriddenWithAFake) {
  class FakeGreeting : public GreetingController {
   public:
    QCoro::Task<std::string> build() override { co_return "fake"; }
  };
  ManualScheduler scheduler;
  Container container{scheduler, {greetingCell.overrideWith([] { return std::make_shared<FakeGreeting>(); })}};
  auto sub = container.listen<LoadState<std::string>>(greetingCell, [](const auto*, const auto&) {});
  EXPECT_EQ(*container.read(greetingCell).value(), "fake");
}


// ---- defects found by adversarial use ----

inline const ValueCell<bool> doneCell{[](Ref&) { return false; }};

// A page that closes itself from a listener destroys its own container (a child scope, or a
// container of its own) while the change is still being handled.
TEST(ContainerLifetimeTest, AListenerMayDestroyItsOwnContainer) {
  ManualScheduler scheduler;
  Container root{scheduler};
  auto page = std::make_unique<Container>(scheduler, std::vector<Override>{doneCell.overrideWithValue(false)}, &root);
  auto l = page->listen<bool>(doneCell, [&](const bool*, const bool& d) {
    if (d) page.reset();
  });
  page->notifier(doneCell).set(true);
  EXPECT_EQ(page, nullptr);

  auto alone = std::make_unique<Container>(scheduler);
  auto m = alone->listen<bool>(doneCell, [&](const bool*, const bool& d) {
    if (d) alone.reset();
  });
  alone->notifier(doneCell).set(true);
  EXPECT_EQ(alone, nullptr);
  scheduler.runUntilIdle();
}

class BumpNotifier : public Notifier<int> {
 public:
  int build() override { return 0; }
  void bump() {
    setState(state() + 1);
    bumps_ += 1;  // after setState: the listeners have run by now
  }
  int bumps() const { return bumps_; }

 private:
  int bumps_ = 0;
};
inline const NotifierCell<BumpNotifier> bumpCell{};

// A listener that drops its subscription and invalidates the cell leaves nobody owning the
// notifier whose operation is still running.
TEST_F(ContainerTest, ANotifierOutlivesItsOwnOperationWhenAListenerDropsTheCell) {
  Subscription sub;
  int heard = 0;
  sub = container.listen<int>(bumpCell, [&](const int*, const int&) {
    ++heard;
    sub.reset();
    container.invalidate(bumpCell);
  });
  container.notifier(bumpCell).bump();
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(container.exists(bumpCell));
  scheduler.runUntilIdle();
  EXPECT_EQ(container.read(bumpCell), 0);  // a fresh cell
}

// Runs fn on a thread of its own and ends the whole test run if it does not return in time: a
// hang must fail, not stall the suite.
void finishWithin(std::chrono::seconds limit, const std::function<void()>& fn) {
  auto done = std::async(std::launch::async, fn);
  if (done.wait_for(limit) == std::future_status::timeout) {
    std::fprintf(stderr, "still running after %llds: hung\n", static_cast<long long>(limit.count()));
    std::_Exit(1);
  }
  done.get();
}

std::string readError(const std::function<void()>& read) {
  try {
    read();
  } catch (const Exception& e) {
    return e.toString();
  }
  return "no error";
}

TEST(ContainerCycleTest, ACellWatchingItselfFailsAtOnce) {
  finishWithin(10s, [] {
    ManualScheduler scheduler;
    Container container{scheduler};
    int builds = 0;
    const ComputedCell<int>* self = nullptr;
    ComputedCell<int> selfish{[&](Ref& ref) {
      ++builds;
      return ref.watch(*self) + 1;
    }};
    self = &selfish;
    auto sub = container.listen<int>(selfish, [](const int*, const int&) {});
    EXPECT_EQ(readError([&] { container.read(selfish); }), "Exception: Cell depends on itself");
    scheduler.runUntilIdle();
    EXPECT_LE(builds, 2);
  });
}

TEST(ContainerCycleTest, TwoCellsWatchingEachOtherFailWithoutLooping) {
  finishWithin(10s, [] {
    ManualScheduler scheduler;
    Container container{scheduler};
    int pingBuilds = 0, pongBuilds = 0;
    const ComputedCell<int>* pongRef = nullptr;
    ComputedCell<int> ping{[&](Ref& ref) {
      ++pingBuilds;
      return ref.watch(*pongRef) + 1;
    }};
    ComputedCell<int> pong{[&](Ref& ref) {
      ++pongBuilds;
      return ref.watch(ping) + 1;
    }};
    pongRef = &pong;
    auto sub = container.listen<int>(ping, [](const int*, const int&) {});
    EXPECT_EQ(readError([&] { container.read(ping); }), "Exception: Cell depends on itself");
    EXPECT_EQ(readError([&] { container.read(pong); }), "Exception: Cell depends on itself");
    scheduler.runUntilIdle();
    EXPECT_LE(pingBuilds, 2);
    EXPECT_LE(pongBuilds, 2);
  });
}

// A loop closed later, by a rebuild that starts watching a cell that already watches it.
TEST(ContainerCycleTest, ALoopClosedByARebuildFailsWithoutLooping) {
  finishWithin(10s, [] {
    ManualScheduler scheduler;
    Container container{scheduler};
    int builds = 0;
    const ComputedCell<int>* upperRef = nullptr;
    ComputedCell<int> lower{[&](Ref& ref) {
      ++builds;
      return ref.watch(counterCell) > 0 ? ref.watch(*upperRef) : 0;
    }};
    ComputedCell<int> upper{[&](Ref& ref) {
      ++builds;
      return ref.watch(lower) + 1;
    }};
    upperRef = &upper;
    auto sub = container.listen<int>(upper, [](const int*, const int&) {});
    EXPECT_EQ(container.read(upper), 1);
    container.notifier(counterCell).set(1);
    EXPECT_EQ(readError([&] { container.read(upper); }), "Exception: Cell depends on itself");
    EXPECT_LE(builds, 6);
    container.notifier(counterCell).set(0);  // the loop opens again: both recover
    EXPECT_EQ(container.read(upper), 1);
  });
}

// source -> one -> two -> three, and a listener of the source reading the far end.
inline const ComputedCell<int> stepOneCell{[](Ref& ref) { return ref.watch(counterCell) + 1; }};
inline const ComputedCell<int> stepTwoCell{[](Ref& ref) { return ref.watch(stepOneCell) + 1; }};
inline const ComputedCell<int> stepThreeCell{[](Ref& ref) { return ref.watch(stepTwoCell) + 1; }};

TEST_F(ContainerTest, ListenersRunOnceAfterTheChangeHasPropagatedInTheOrderCellsChanged) {
  std::vector<std::string> calls;
  auto far = container.listen<int>(stepThreeCell, [&](const int*, const int& next) {
    calls.push_back("three=" + std::to_string(next));
  });
  auto mid = container.listen<int>(stepOneCell, [&](const int*, const int& next) {
    calls.push_back("one=" + std::to_string(next) + " three=" + std::to_string(container.read(stepThreeCell)));
  });
  auto source = container.listen<int>(counterCell, [&](const int*, const int& next) {
    calls.push_back("source=" + std::to_string(next) + " three=" + std::to_string(container.read(stepThreeCell)));
  });
  container.notifier(counterCell).set(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"source=5 three=8", "one=6 three=8", "three=8"}));
}

// A listener's own change is handled completely, its listeners included, before the next
// listener hears of the first change.
TEST_F(ContainerTest, AChangeMadeByAListenerPropagatesBeforeTheNextListenerRuns) {
  std::vector<std::string> calls;
  auto first = container.listen<int>(counterCell, [&](const int*, const int& next) {
    if (next == 1) container.notifier(profileCell).birthday();
  });
  auto second = container.listen<int>(counterCell, [&](const int*, const int& next) {
    calls.push_back("counter=" + std::to_string(next) + " age=" + std::to_string(container.read(profileCell).age));
  });
  auto ages = container.listen<Profile>(profileCell, [&](const Profile*, const Profile& next) {
    calls.push_back("age=" + std::to_string(next.age));
  });
  container.notifier(counterCell).set(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"age=31", "counter=1 age=31"}));
}

// A cell that starts watching a longer chain without changing its own value must still be
// rebuilt after that chain: its watchers are then rebuilt once per change, never with stale inputs.
inline const ValueCell<bool> longWayCell{[](Ref&) { return false; }, Lifetime::keepAlive};
inline const ComputedCell<int> viaChainCell{
    [](Ref& ref) { return ref.watch(longWayCell) ? ref.watch(stepThreeCell) - 3 : ref.watch(counterCell); }};
std::vector<std::pair<int, int>> sumSeen;
inline const ComputedCell<int> sumCell{[](Ref& ref) {
  const int direct = ref.watch(counterCell);
  const int via = ref.watch(viaChainCell);
  sumSeen.emplace_back(direct, via);
  return direct + via;
}};

TEST_F(ContainerTest, DepthsFollowAnInputThatGrowsDeeperWithoutChangingItsValue) {
  sumSeen.clear();
  auto sub = container.listen<int>(sumCell, [](const int*, const int&) {});
  container.notifier(longWayCell).set(true);  // viaChain now watches the chain; its value is unchanged
  EXPECT_EQ(sumSeen.size(), 1u);
  container.notifier(counterCell).set(4);
  ASSERT_EQ(sumSeen.size(), 2u);  // one build for one change
  EXPECT_EQ(sumSeen.back(), std::make_pair(4, 4));
  EXPECT_EQ(container.read(sumCell), 8);
}

TEST_F(ContainerTest, FamilyKeysHashAsTheyCompare) {
  using nlohmann::json;
  int builds = 0;
  ComputedFamily<int, json> sizes{[&](Ref&, const json& key) {
    ++builds;
    return static_cast<int>(key.dump().size());
  }};
  const std::vector<std::pair<json, json>> equalKeys = {
      {json(1), json(1.0)},
      {json(-0.0), json(0)},
      {json(3u), json(3)},
      {json::parse(R"({"a": 1, "b": [2.0, "x"]})"), json::parse(R"({"b": [2, "x"], "a": 1.0})")},
  };
  for (const auto& [a, b] : equalKeys) {
    ASSERT_EQ(a, b);
    EXPECT_EQ(hashOf(a), hashOf(b)) << a.dump() << " " << b.dump();
    builds = 0;
    auto sa = container.listen<int>(sizes(a), [](const int*, const int&) {});
    auto sb = container.listen<int>(sizes(b), [](const int*, const int&) {});
    EXPECT_EQ(builds, 1) << a.dump() << " and " << b.dump() << " made two members";
  }
  EXPECT_EQ(hashOf(0.0), hashOf(-0.0));
}

TEST_F(ContainerTest, FamilyKeysNotEqualToThemselvesAreRefused) {
  using nlohmann::json;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ComputedFamily<int, double> byNumber{[](Ref&, const double&) { return 1; }};
  ComputedFamily<int, json> byJson{[](Ref&, const json&) { return 1; }};
  const std::string refused = "Exception: A family key must be equal to itself (NaN is not)";
  EXPECT_EQ(readError([&] { container.read(byNumber(nan)); }), refused);
  EXPECT_EQ(readError([&] { container.read(byJson(json::array({1, nan}))); }), refused);
  EXPECT_EQ(container.read(byNumber(1.5)), 1);
}

void buildDeepChains();

// Runs fn on a thread with a stack of the given size, as the main thread of the app has.
void runOnStackOf(std::size_t bytes, const std::function<void()>& fn) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  auto body = [](void* f) -> void* {
    (*static_cast<const std::function<void()>*>(f))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&fn)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kAppStack = 8u << 20;  // the main thread's 8 MiB
#else
constexpr std::size_t kAppStack = 64u << 20;  // unoptimised and sanitizer frames are a few times larger
#endif

// Deep chains build without overflowing the stack up to the documented nesting, and fail with a
// clear error beyond it.
TEST(ContainerDepthTest, AChainOfTenThousandCellsBuildsAndALongerOneFailsClearly) {
  runOnStackOf(kAppStack, [] { buildDeepChains(); });
}

void buildDeepChains() {
  ManualScheduler scheduler;
  Container container{scheduler};
  const auto chain = [](int length) {
    std::vector<std::unique_ptr<ComputedCell<int>>> cells;
    cells.reserve(length);
    cells.push_back(std::make_unique<ComputedCell<int>>([](Ref& ref) { return ref.watch(counterCell); }));
    for (int i = 1; i < length; ++i) {
      const ComputedCell<int>* below = cells.back().get();
      cells.push_back(std::make_unique<ComputedCell<int>>([below](Ref& ref) { return ref.watch(*below) + 1; }));
    }
    return cells;
  };
  container.read(counterCell);  // built: the chain alone makes the nesting
  const auto longest = chain(Container::kMaxBuildNesting);
  auto sub = container.listen<int>(*longest.back(), [](const int*, const int&) {});
  EXPECT_EQ(container.read(*longest.back()), Container::kMaxBuildNesting - 1);
  container.notifier(counterCell).set(1);
  EXPECT_EQ(container.read(*longest.back()), Container::kMaxBuildNesting);

  const auto tooLong = chain(Container::kMaxBuildNesting + 1);
  EXPECT_EQ(readError([&] { container.read(*tooLong.back()); }), "Exception: Cells nested more than 10000 builds deep");
}

// Async builds left in the middle (one await, two awaits in a row, an input in a scope that goes
// away) and completed afterwards: nothing is stored, thrown or touched after it was freed.
TEST(AsyncAbandonTest, BuildsCompletedAfterTheirCellWentAwayStoreNothing) {
  ManualScheduler scheduler;
  Container root{scheduler};
  Gate first, second;
  int finished = 0;
  AsyncComputedCell<int> oneAwait{[&](Ref& ref) -> QCoro::Task<int> {
    const int base = ref.watch(counterCell);
    const auto token = ref.buildToken();
    auto wait = first.opening();
    co_await wait;
    token.throwIfAbandoned();
    ++finished;
    co_return base + 1;
  }};
  AsyncComputedCell<int> twoAwaits{[&](Ref& ref) -> QCoro::Task<int> {
    const int base = ref.watch(counterCell);
    const auto token = ref.buildToken();
    auto a = first.opening();
    co_await a;
    auto b = second.opening();
    co_await b;
    token.throwIfAbandoned();
    ++finished;
    co_return base + 2;
  }};
  ValueCell<int> scoped{[](Ref&) { return 0; }};
  const auto scopedBuild = [&](Ref& ref) -> QCoro::Task<int> {
    const int base = ref.watch(scoped);
    const auto token = ref.buildToken();
    auto wait = first.opening();
    co_await wait;
    token.throwIfAbandoned();
    ++finished;
    co_return base + 3;
  };
  AsyncComputedCell<int> watchingScoped{scopedBuild};

  int heard = 0;
  auto page = std::make_unique<Container>(
      scheduler, std::vector<Override>{scoped.overrideWithValue(7), watchingScoped.overrideWith(scopedBuild)}, &root);
  {
    auto a = root.listen<LoadState<int>>(oneAwait, [&](const auto*, const auto&) { ++heard; });
    auto b = root.listen<LoadState<int>>(twoAwaits, [&](const auto*, const auto&) { ++heard; });
    auto c = page->listen<LoadState<int>>(watchingScoped, [&](const auto*, const auto&) { ++heard; });
    EXPECT_TRUE(root.read(oneAwait).isLoading());
  }
  page.reset();              // the scoped input and its watcher go with the page
  scheduler.runUntilIdle();  // the root's cells are disposed too: nobody listens
  EXPECT_FALSE(root.exists(oneAwait));
  EXPECT_FALSE(root.exists(twoAwaits));
  EXPECT_NO_THROW(first.open());
  EXPECT_NO_THROW(second.open());
  scheduler.runUntilIdle();
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(root.exists(oneAwait));
}

// What a build does after its wait goes through LateRef: refused once the build was superseded or
// its cell disposed, done while it is the current build.
TEST(AsyncAbandonTest, ABuildInvalidatesAfterItsWaitOnlyWhileItIsTheCurrentBuild) {
  ManualScheduler scheduler;
  Container container{scheduler};
  int rebuilt = 0;
  ComputedCell<int> stale{[&](Ref&) { return ++rebuilt; }};
  std::vector<std::unique_ptr<Gate>> gates;
  AsyncComputedCell<int> waiting{[&](Ref& ref) -> QCoro::Task<int> {
    const int base = ref.watch(counterCell);
    const LateRef late = ref.late();
    Gate& gate = *gates.emplace_back(std::make_unique<Gate>());
    auto wait = gate.opening();
    co_await wait;
    late.invalidate(stale);
    co_return base;
  }};
  auto staleWatch = container.listen<int>(stale, [](const int*, const int&) {});
  auto listening = std::make_optional(container.listen<LoadState<int>>(waiting, [](const auto*, const auto&) {}));
  container.notifier(counterCell).set(1);  // a second build supersedes the first
  ASSERT_EQ(gates.size(), 2u);
  gates[0]->open();
  EXPECT_EQ(rebuilt, 1) << "the superseded build invalidated";
  gates[1]->open();
  EXPECT_EQ(rebuilt, 2) << "the current build did not invalidate";
  EXPECT_EQ(container.read(waiting).value(), std::optional<int>(1));

  container.invalidate(waiting);  // a third build, then the cell goes away while it waits
  listening.reset();
  scheduler.runUntilIdle();
  ASSERT_EQ(gates.size(), 3u);
  EXPECT_FALSE(container.exists(waiting));
  EXPECT_NO_THROW(gates[2]->open());
  EXPECT_EQ(rebuilt, 2) << "the disposed cell's build invalidated";
}

// A notifier operation that waits gets its outcome, value or error, while its cell is alive, and
// nothing once the cell is gone.
class WaitingNotifier : public Notifier<LoadState<int>> {
 public:
  LoadState<int> build() override { return LoadState<int>::loading(); }
  void await(QCoro::Task<int> work) {
    afterwards(std::move(work), [this](LoadState<int> outcome) { setState(std::move(outcome)); });
  }
};
inline const NotifierCell<WaitingNotifier> waitingCell{};

QCoro::Task<int> answerAfter(Gate& gate, int answer) {
  auto wait = gate.opening();
  co_await wait;
  if (answer < 0) throw Exception("No answer");
  co_return answer;
}

TEST_F(ContainerTest, ANotifierOperationThatWaitsAppliesItsOutcomeOnlyWhileItsCellLives) {
  auto listening = std::make_optional(container.listen<LoadState<int>>(waitingCell, [](const auto*, const auto&) {}));
  Gate value, error, late;
  container.notifier(waitingCell).await(answerAfter(value, 5));
  container.notifier(waitingCell).await(answerAfter(error, -1));
  value.open();
  EXPECT_EQ(container.read(waitingCell).value(), std::optional<int>(5));
  error.open();
  EXPECT_EQ(container.read(waitingCell).errorText(), "Exception: No answer");

  container.notifier(waitingCell).await(answerAfter(late, 7));
  listening.reset();
  scheduler.runUntilIdle();
  EXPECT_FALSE(container.exists(waitingCell));
  EXPECT_NO_THROW(late.open());
  EXPECT_FALSE(container.exists(waitingCell)) << "the outcome brought the cell back";
}


}  // namespace
}  // namespace zolt
