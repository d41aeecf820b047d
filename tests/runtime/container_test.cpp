#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "runtime/cells.h"
#include "runtime/manual_scheduler.h"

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
inline const ComputedCell<int> autoCell{[](Ref& ref) {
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
  container.read(autoCell);
  scheduler.runUntilIdle();
  auto sub = container.listen<int>(autoCell, [](const int*, const int&) {});
  EXPECT_EQ(container.read(autoCell), 1);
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
  scheduler.advance(200ms);  // the abandoned build resumes: it must not touch freed memory
  EXPECT_EQ(states.size(), statesBefore);
  EXPECT_FALSE(container.exists(greetingCell));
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

}  // namespace
}  // namespace zolt
