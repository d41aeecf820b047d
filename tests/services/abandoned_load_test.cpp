#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/health_score/data/health_score_repository.h"
#include "features/health_score/domain/health_score_controller.h"
#include "features/workout/data/workout_repository.h"
#include "runtime/cells.h"
#include "support/backend_fixture.h"

// Loads left mid-flight over the real repository stack (client, envelope, records) with a backend
// that answers only when told: the page goes away, or a new user supersedes the load, and then
// the answers arrive. Run under AddressSanitizer, these prove that an abandoned build stores
// nothing, touches nothing freed and throws nothing into the loop.

namespace zolt {
namespace {

const std::string kBase = "http://backend/api/v1";
const std::string kScore = kBase + "/movement_health/score?user_id=";
const std::string kFlags = kBase + "/body_segments/user_body_flags?user_id=";
const std::string kEquipment = kBase + "/exercises/equipment";

// One request: a cell that asks the workout repository for the equipment list.
inline const AsyncComputedCell<std::size_t> equipmentCount{[](Ref& ref) -> QCoro::Task<std::size_t> {
  const auto repository = ref.watch(workoutRepository);
  const auto token = ref.buildToken();
  auto request = repository->fetchEquipment();
  const auto equipment = co_await request;
  token.throwIfAbandoned();
  co_return equipment.size();
}};

class AbandonedLoadTest : public ::testing::Test {
 protected:
  void holdEveryAnswer(const std::string& user, int score = 70) {
    f.reply("GET", kScore + user, 200,
            R"({"success":true,"result":{"movement_health_score":)" + std::to_string(score) + "}}",
            FakeHttpTransport::Delivery::whenReleased);
    f.reply("GET", kFlags + user, 200,
            R"({"success":true,"result":[{"body_segment_id":1,"status":"RED","label":"Hips"}]})",
            FakeHttpTransport::Delivery::whenReleased);
    f.reply("GET", kEquipment, 200, R"({"success":true,"result":[]})", FakeHttpTransport::Delivery::whenReleased);
  }
  std::vector<std::string> urls() const {
    std::vector<std::string> all;
    for (const auto& request : f.http->requests()) all.push_back(request.url);
    return all;
  }

  BackendFixture f;
};

TEST_F(AbandonedLoadTest, OneRequestLeftMidFlightStoresNothing) {
  holdEveryAnswer("u");
  auto page = f.container.listen<LoadState<std::size_t>>(equipmentCount, [](auto*, const auto&) {});
  f.scheduler.runUntilIdle();
  ASSERT_EQ(f.http->heldCount(), 1u);

  page.reset();
  f.scheduler.runUntilIdle();
  EXPECT_FALSE(f.container.exists(equipmentCount));
  EXPECT_EQ(f.http->release(), 1u);
  f.scheduler.runUntilIdle();
  EXPECT_FALSE(f.container.exists(equipmentCount));
}

TEST_F(AbandonedLoadTest, TwoRequestsInARowStopAfterTheFirstWhenThePageGoes) {
  holdEveryAnswer("u");
  auto page = f.container.listen<LoadState<HealthScoreState>>(healthScoreController, [](auto*, const auto&) {});
  f.scheduler.runUntilIdle();
  ASSERT_EQ(urls(), std::vector<std::string>{kScore + "u"});

  page.reset();
  f.scheduler.runUntilIdle();
  // The controller and the repository it watched are gone before the answer comes.
  EXPECT_FALSE(f.container.exists(healthScoreController));
  EXPECT_FALSE(f.container.exists(healthScoreRepository));
  f.http->release();
  f.scheduler.runUntilIdle();
  EXPECT_EQ(urls(), std::vector<std::string>{kScore + "u"});
  EXPECT_EQ(f.http->heldCount(), 0u);
}

TEST_F(AbandonedLoadTest, ASupersededLoadNeverOverwritesTheNewUsersState) {
  holdEveryAnswer("u", 70);
  holdEveryAnswer("v", 90);
  std::vector<LoadState<HealthScoreState>> seen;
  auto page = f.container.listen<LoadState<HealthScoreState>>(
      healthScoreController, [&](auto*, const LoadState<HealthScoreState>& next) { seen.push_back(next); });
  f.scheduler.runUntilIdle();

  // A new user while u's score is on its way: the repository and the controller rebuild.
  f.configure(R"({"apiKey":"k","userId":"v","apiBaseUrl":"http://backend"})");
  f.scheduler.runUntilIdle();
  while (f.http->release() > 0) f.scheduler.runUntilIdle();

  EXPECT_EQ(urls(), (std::vector<std::string>{kScore + "u", kScore + "v", kFlags + "v"}));
  const auto state = f.container.read(healthScoreController);
  ASSERT_TRUE(state.value());
  EXPECT_EQ(state.value()->score, 90);
  for (const auto& s : seen) {
    EXPECT_FALSE(s.hasError()) << s.toString();
    if (s.value()) {
      EXPECT_EQ(s.value()->score, 90) << "u's late answer reached the page";
    }
  }
}

}  // namespace
}  // namespace zolt
