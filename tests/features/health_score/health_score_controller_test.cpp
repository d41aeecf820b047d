/*
 * Checks the health score controller's load, its short and full flag lists, and what happens when
 * the user changes or the page goes away mid-load. A fake repository answers after 10ms of virtual
 * time, so a test decides how far a load has got by advancing the scheduler. The score is asked
 * for first and the flags after it, which makes a complete load take 20ms.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "features/health_score/data/health_score_repository.h"
#include "features/health_score/domain/health_score_controller.h"
#include "support/fake_health_score_repository.h"
#include "support/module_fixture.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

// Ids count from 1 and odd ones are RED, so a flag depends on its position alone. That makes
// flags(3) equal to the first three entries of flags(7), which is how the tests compare a short
// list with its full one.
std::vector<UserBodyFlag> flags(int count) {
  std::vector<UserBodyFlag> out;
  for (int i = 1; i <= count; ++i) out.push_back({i, i % 2 ? "RED" : "GREEN", "Segment " + std::to_string(i)});
  return out;
}

class HealthScoreControllerTest : public ::testing::Test {
 protected:
  HealthScoreControllerTest() {
    f.configure(R"({"apiKey":"k","userId":"u1"})");
    // The subscription stands in for an open page. Its callback does nothing, but holding it keeps
    // the controller alive until screen is reset.
    screen = f.container.listen<LoadState<HealthScoreState>>(healthScoreController, [](const auto*, const auto&) {});
  }
  LoadState<HealthScoreState> state() { return f.container.read(healthScoreController); }
  HealthScoreController& controller() { return f.container.notifier(healthScoreController); }

  // This must be declared before fake, whose initialiser uses f.scheduler. The override reads fake
  // through this, so it must not run until fake is set; the listening that needs it starts in the
  // constructor body, after all members exist.
  ModuleFixture f{
      {healthScoreRepository.overrideWith([this](Ref&) -> std::shared_ptr<IHealthScoreRepository> { return fake; })}};
  // Answers after a virtual delay, per user, so tests can change the user mid-load.
  std::shared_ptr<FakeHealthScoreRepository> fake = [this] {
    auto repo = std::make_shared<FakeHealthScoreRepository>();
    const std::map<std::string, int> scores = {{"u1", 56}, {"u2", 90}};
    const std::map<std::string, std::vector<UserBodyFlag>> flagsOf = {{"u1", flags(7)}, {"u2", flags(4)}};
    // The tables are captured by value because they are locals of the initialiser and the answers
    // are given long after it returns. A user other than u1 or u2 makes at() throw.
    repo->score.answers([scores](const std::string& userId) { return scores.at(userId); });
    repo->flags.answers([flagsOf](const std::string& userId) { return flagsOf.at(userId); });
    repo->score.answerAfter(f.scheduler, 10ms);
    repo->flags.answerAfter(f.scheduler, 10ms);
    return repo;
  }();
  // Declared last, so it is destroyed first and lets go of the controller while the container
  // still exists.
  Subscription screen;
};

TEST_F(HealthScoreControllerTest, LoadsScoreThenFlagsAndShowsTheShortList) {
  EXPECT_EQ(state().face(), LoadFace::loading);
  // Two replies of 10ms each, one after the other, are both in after 20ms.
  f.scheduler.advance(20ms);
  EXPECT_EQ(fake->journal, (std::vector<std::string>{"score u1", "flags u1"}));
  EXPECT_EQ(*state().value(), (HealthScoreState{56, flags(7), false}));
  EXPECT_EQ(state().value()->userBodyFlags(), flags(3));
  EXPECT_EQ(state().value()->totalBodyFlags(), 7);
}

TEST_F(HealthScoreControllerTest, ShortListRule) {
  // Up to four flags are shown in full, and from five on the list is cut to three. So 4 gives 4
  // but 5 gives 3, and a cut always hides at least two flags.
  const std::pair<int, std::size_t> cases[] = {{0, 0}, {3, 3}, {4, 4}, {5, 3}, {7, 3}};
  for (const auto& [count, shown] : cases) {
    const HealthScoreState state{1, flags(count), false};
    EXPECT_EQ(state.userBodyFlags(), flags(static_cast<int>(shown))) << count;
    EXPECT_EQ(state.copyWith({.showAll = true}).userBodyFlags(), flags(count)) << count;
    EXPECT_EQ(state.hasShortList(), count > 4) << count;
  }
}

TEST_F(HealthScoreControllerTest, SetListSwitchesBetweenFullAndShortKeepingTheScore) {
  f.scheduler.advance(20ms);
  controller().setList(true);
  EXPECT_EQ(state().value()->userBodyFlags(), flags(7));
  EXPECT_EQ(state().value()->score, 56);
  controller().setList(false);
  EXPECT_EQ(state().value()->userBodyFlags(), flags(3));
  EXPECT_EQ(state().value()->totalBodyFlags(), 7);
}

TEST_F(HealthScoreControllerTest, SetListWithoutAValueRaisesTheLoadError) {
  fake->score.fails("score down");
  // The constructor has already started a load, so the controller is invalidated to make it load
  // again with the failing score.
  f.container.invalidate(healthScoreController);
  f.scheduler.advance(20ms);
  EXPECT_EQ(state().face(), LoadFace::error);
  EXPECT_EQ(state().errorText(), "Exception: score down");
  EXPECT_THROW(controller().setList(true), Exception);
}

TEST_F(HealthScoreControllerTest, AChangeOfUserReloadsAndTheOldLoadIsDropped) {
  // At 5ms u1's score is still on its way, so the change of user lands in the middle of the load.
  f.scheduler.advance(5ms);
  f.configure(R"({"apiKey":"k","userId":"u2"})");
  EXPECT_EQ(state().face(), LoadFace::loading);
  // Long enough for u1's outstanding reply to come due as well as for u2's two, so a late u1
  // answer would show up in the state if it were not dropped.
  f.scheduler.advance(40ms);
  EXPECT_EQ(*state().value(), (HealthScoreState{90, flags(4), false}));
  controller().setList(false);  // the lists are u2's, not the abandoned u1 load's
  EXPECT_EQ(state().value()->userBodyFlags(), flags(4));
}

TEST_F(HealthScoreControllerTest, LeavingThePageMidLoadDisposesSafely) {
  screen.reset();
  f.scheduler.runUntilIdle();
  EXPECT_FALSE(f.container.exists(healthScoreController));
  // Goes well past the 10ms at which the score reply was due, giving an abandoned load the chance
  // to ask for the flags.
  f.scheduler.advance(100ms);
  // The abandoned load asks for nothing more: its repository went with the page.
  EXPECT_EQ(fake->journal, std::vector<std::string>{"score u1"});
  auto again = f.container.listen<LoadState<HealthScoreState>>(healthScoreController, [](const auto*, const auto&) {});
  EXPECT_EQ(state().face(), LoadFace::loading);  // a fresh load on the next visit
  f.scheduler.advance(20ms);
  EXPECT_EQ(state().value()->score, 56);
}

}  // namespace
}  // namespace zolt
