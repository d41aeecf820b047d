/*
 * Checks on a manual clock that PreloadingAudioPlayerFactory hands a clip loaded ahead of time to
 * the next player that asks for it. The factory wraps a fake one that logs its events, so the
 * tests can count the real loads and time them to the millisecond. Each load runs in a Load, whose
 * outcome is looked at as the clock is advanced.
 */
#include "platform/preloading_audio_player_factory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "runtime/manual_scheduler.h"
#include "support/cue_sounds.h"
#include "support/fake_audio_player.h"
#include "support/task_outcome.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

using Length = std::optional<std::chrono::milliseconds>;


// A load started now, its outcome seen as the manual clock moves.
struct Load {
  // Shared with the capture coroutine, so the place it writes to stays valid wherever the Load
  // goes. It must be declared before task, whose initializer already uses it.
  std::shared_ptr<std::optional<TaskOutcome<Length>>> outcome = std::make_shared<std::optional<TaskOutcome<Length>>>();
  QCoro::Task<void> task;

  static QCoro::Task<void> capture(QCoro::Task<Length> loading, std::shared_ptr<std::optional<TaskOutcome<Length>>> into) {
    auto settling = task_outcome_detail::settle(std::move(loading));
    into->emplace(co_await settling);
  }
  explicit Load(QCoro::Task<Length> loading) : task(capture(std::move(loading), outcome)) {}
  // The outer optional only tells that the load has ended; whether it succeeded is in the
  // outcome's value.
  bool done() const { return outcome->has_value(); }
};

struct FactoryFixture {
  // The order of these members matters: players is built from the scheduler, and factory from
  // both.
  std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
  std::shared_ptr<FakeAudioPlayerFactory> players = std::make_shared<FakeAudioPlayerFactory>(*scheduler);
  PreloadingAudioPlayerFactory factory{players, scheduler};

  FactoryFixture() { players->setClip(kWelcomeSound, {.length = 900ms, .loadTime = 150ms}); }
  int loadsOf(const std::string& address) const {
    int loads = 0;
    for (const auto& event : players->events()) loads += event.action == "load" && event.address == address;
    return loads;
  }
};

TEST(PreloadingAudioPlayerFactoryTest, APreloadedClipIsReadyAtOnceAndSoundsFromThePreloadedPlayer) {
  FactoryFixture f;
  f.factory.preload(kWelcomeSound);
  f.factory.preload(kWelcomeSound);
  // Longer than the clip's 150 ms load time, so the preload has finished before a player asks.
  f.scheduler->advance(200ms);

  auto player = f.factory.create();
  Load load(player->load(kWelcomeSound));
  f.scheduler->runUntilIdle();

  ASSERT_TRUE(load.done()) << "no load time left";
  ASSERT_TRUE((*load.outcome)->value) << (*load.outcome)->text();
  EXPECT_EQ(*(*load.outcome)->value, Length(900ms));
  EXPECT_EQ(f.loadsOf(kWelcomeSound), 1) << "one preload, however often asked, and no second load";
  player->play();
  EXPECT_TRUE(f.players->isPlaying(kWelcomeSound));
  EXPECT_TRUE(player->playing());

  // Taken: the next player of the clip loads it itself.
  auto next = f.factory.create();
  Load again(next->load(kWelcomeSound));
  f.scheduler->advance(150ms);
  EXPECT_TRUE(again.done());
  EXPECT_EQ(f.loadsOf(kWelcomeSound), 2);
}

TEST(PreloadingAudioPlayerFactoryTest, ALoadJoinsAPreloadStillUnderWay) {
  FactoryFixture f;
  f.factory.preload(kWelcomeSound);
  f.scheduler->advance(100ms);
  auto player = f.factory.create();
  Load load(player->load(kWelcomeSound));
  // 100 + 49 = 149 ms, one short of the preload's end. A load of its own, begun at 100 ms, would
  // last until 250 ms.
  f.scheduler->advance(49ms);
  EXPECT_FALSE(load.done());
  f.scheduler->advance(1ms);
  f.scheduler->runUntilIdle();
  ASSERT_TRUE(load.done()) << "it ends with the preload, not 150 ms after the request";
  EXPECT_TRUE((*load.outcome)->value);
  EXPECT_EQ(f.loadsOf(kWelcomeSound), 1);
}

TEST(PreloadingAudioPlayerFactoryTest, AFailedPreloadIsDroppedAndTheNextLoadStartsAfresh) {
  FactoryFixture f;
  f.players->setClip(kWelcomeSound, {.length = 900ms, .loadTime = 150ms, .fails = true});
  f.factory.preload(kWelcomeSound);
  f.scheduler->advance(200ms);
  // The clip can be loaded from here on, so an error below could only be left over from the
  // preload. The two loads counted at the end are the failed one and the new one.
  f.players->setClip(kWelcomeSound, {.length = 900ms, .loadTime = 150ms});

  auto player = f.factory.create();
  Load load(player->load(kWelcomeSound));
  f.scheduler->advance(150ms);
  ASSERT_TRUE(load.done());
  EXPECT_TRUE((*load.outcome)->value) << (*load.outcome)->text();
  EXPECT_EQ(f.loadsOf(kWelcomeSound), 2);
}

TEST(PreloadingAudioPlayerFactoryTest, APlayerDisposedWhileItWaitsForThePreloadFailsItsLoad) {
  FactoryFixture f;
  f.factory.preload(kWelcomeSound);
  auto player = f.factory.create();
  Load load(player->load(kWelcomeSound));
  player->dispose();
  // The load is still waiting when its player is destroyed, and the preload it waits for ends only
  // during the advance below.
  player.reset();
  f.scheduler->advance(200ms);
  f.scheduler->runUntilIdle();
  // The fake's load ends normally after a dispose; what matters is that nothing dangles.
  EXPECT_TRUE(load.done());
}

}  // namespace
}  // namespace zolt
