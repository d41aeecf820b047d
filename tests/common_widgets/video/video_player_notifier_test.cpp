/*
 * Checks the per-URL video notifier through a container running CachedVideoPlayerService, with
 * fakes for the media cache and the player factory. A test subscribes to a URL to start a load,
 * acts through cell(), and then reads the outcome from state() or from the log and value of the
 * fake player. Tests that need an unfinished load set the factory to hold and later call
 * finishInitialize themselves. Wherever a test drops a subscription, it runs the scheduler before
 * checking what the drop caused.
 */
#include "common_widgets/video/video_player_notifier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common_widgets/video/cached_video_player_service.h"
#include "runtime/manual_scheduler.h"
#include "support/fake_video_player.h"
#include "support/in_memory_media_cache.h"

namespace zolt {
namespace {

using Log = std::vector<std::string>;
using PlayerState = LoadState<std::shared_ptr<VideoPlayer>>;

const std::string kSquat = "https://media.example.com/squat.mp4";
const std::string kLunge = "https://media.example.com/lunge.mp4";
// The exact request sequence of a successful start. Some tests compare it with the whole log, so
// an extra, missing or reordered request fails; looping and muting must both come before play.
const Log kStarted = {"initialize", "setLooping(true)", "setVolume(0)", "play"};

class VideoPlayerNotifierTest : public ::testing::Test {
 protected:
  // The returned subscription is what keeps the cell watched, so a caller must hold it for as long
  // as the player should live. The callback ignores updates because the tests read the state on
  // demand.
  Subscription watch(const std::string& url) {
    return container->listen<PlayerState>(videoPlayerNotifier(url), [](const PlayerState*, const PlayerState&) {});
  }
  PlayerState state(const std::string& url) { return container->read(videoPlayerNotifier(url)); }
  VideoPlayerNotifier& cell(const std::string& url) { return container->notifier(videoPlayerNotifier(url)); }
  // Indexes follow creation order across all URLs. at() throws when no such player was made, so a
  // wrong count fails the test instead of reading past the end.
  FakeVideoPlayer& player(std::size_t index) { return *players->players().at(index); }

  std::shared_ptr<InMemoryMediaCache> cache = std::make_shared<InMemoryMediaCache>();
  // Shared with the service inside the container, so a test can still script the factory after
  // setup. Assigning a new factory here is not enough: the container must be rebuilt too, or its
  // service keeps using the old one.
  std::shared_ptr<FakeVideoPlayerFactory> players = std::make_shared<FakeVideoPlayerFactory>();
  ManualScheduler scheduler;
  // Declared last so that it is built after the cache, factory and scheduler it uses, and
  // destroyed before them.
  std::unique_ptr<Container> container = std::make_unique<Container>(
      scheduler, std::vector<Override>{
                     videoPlayerService.overrideWithValue(std::make_shared<CachedVideoPlayerService>(cache, players))});
};

TEST_F(VideoPlayerNotifierTest, OneUrlHasOnePlayerHoweverManyWatchIt) {
  auto page = watch(kSquat);
  auto engine = watch(kSquat);
  auto other = watch(kLunge);

  ASSERT_EQ(players->players().size(), 2u);
  // Compares shared pointers, so it proves that the state holds this very player and not merely an
  // equal one.
  EXPECT_EQ(state(kSquat).value(), std::optional(players->players()[0]));
  EXPECT_EQ(state(kLunge).value(), std::optional(players->players()[1]));
  // Nothing was stored in the cache, so the source is the network URL.
  EXPECT_EQ(player(0).dataSource(), VideoDataSource::network(kSquat));

  cell(kSquat).pause();  // what the engine does; the page shows the same player
  EXPECT_FALSE(state(kSquat).requireValue()->value().isPlaying);
  EXPECT_TRUE(state(kLunge).requireValue()->value().isPlaying);
}

TEST_F(VideoPlayerNotifierTest, ANewPlayerLoopsSilentlyAndPlays) {
  auto page = watch(kSquat);

  EXPECT_EQ(player(0).log(), kStarted);
  const VideoPlayerValue value = state(kSquat).requireValue()->value();
  EXPECT_TRUE(value.isInitialized);
  EXPECT_TRUE(value.isLooping);
  EXPECT_TRUE(value.isPlaying);
  EXPECT_EQ(value.volume, 0.0);
}

TEST_F(VideoPlayerNotifierTest, OperationsGoToTheCellsPlayer) {
  struct Case {
    std::function<void(VideoPlayerNotifier&)> operation;
    Log requests;
    bool playing;
    std::chrono::milliseconds position;
  };
  // The cases share one player and their order matters: the first leaves it paused, the second has
  // to resume it, and the third therefore finds it playing.
  const std::vector<Case> cases = {
      {[](VideoPlayerNotifier& n) { n.pause(); }, {"pause"}, false, std::chrono::milliseconds(1500)},
      {[](VideoPlayerNotifier& n) { n.play(); }, {"play"}, true, std::chrono::milliseconds(1500)},
      // On a playing video: back to the start, still playing.
      {[](VideoPlayerNotifier& n) { n.reset(); }, {"seekTo(0)", "play"}, true, std::chrono::milliseconds(0)},
  };
  auto page = watch(kSquat);
  for (const auto& [operation, requests, playing, position] : cases) {
    player(0).seekTo(std::chrono::milliseconds(1500));  // somewhere in the video
    // Taken after the seek, because the seek is logged as well; otherwise each slice below would
    // begin with that extra request.
    const std::size_t before = player(0).log().size();

    operation(cell(kSquat));

    EXPECT_EQ(Log(player(0).log().begin() + before, player(0).log().end()), requests);
    EXPECT_EQ(player(0).value().isPlaying, playing);
    EXPECT_EQ(player(0).value().position, position);
  }
  EXPECT_EQ(players->players().size(), 1u);
}

TEST_F(VideoPlayerNotifierTest, AFailedLoadIsRaisedAgainByEveryOperation) {
  struct Case {
    std::string name;
    std::function<void()> breakIt;
    std::string error;
  };
  // The lambdas capture this and so act on the factory or container in place when they run, which
  // is after the loop has replaced both.
  const std::vector<Case> cases = {
      {"no player can be made", [this] { players->failCreating(true); }, "Exception: Failed to load video"},
      {"the player cannot initialise", [this] { players->initializeWith(FakeVideoPlayer::Initialization::fail); },
       "Exception: Fake player failed to initialize"},
      {"no video service was supplied", [this] { container = std::make_unique<Container>(scheduler); },
       "Exception: videoPlayerService is not implemented"},
  };
  const std::vector<std::function<void(VideoPlayerNotifier&)>> operations = {[](VideoPlayerNotifier& n) { n.play(); },
                                                                             [](VideoPlayerNotifier& n) { n.pause(); },
                                                                             [](VideoPlayerNotifier& n) { n.reset(); }};
  for (const auto& [name, breakIt, error] : cases) {
    // A fresh factory and container for each case, so neither an earlier failure setting nor an
    // earlier error state carries over.
    players = std::make_shared<FakeVideoPlayerFactory>();
    container =
        std::make_unique<Container>(scheduler, std::vector<Override>{videoPlayerService.overrideWithValue(
                                                   std::make_shared<CachedVideoPlayerService>(cache, players))});
    breakIt();
    auto page = watch(kSquat);

    EXPECT_EQ(state(kSquat).face(), LoadFace::error) << name;
    EXPECT_EQ(state(kSquat).errorText(), error) << name;
    for (const auto& operation : operations) {
      try {
        operation(cell(kSquat));
        ADD_FAILURE() << name << ": the operation did not fail";
      } catch (const Exception& e) {
        EXPECT_EQ(e.toString(), error) << name;
      }
    }
    // With no service supplied, nothing reaches the factory, so the list is empty and this loop
    // checks nothing in that case.
    for (const auto& made : players->players())
      EXPECT_TRUE(made->disposed()) << name << ": a failed player is released";
  }
}

TEST_F(VideoPlayerNotifierTest, AnOperationBeforeAnyPlayerFailsOnItsOwn) {
  players->initializeWith(FakeVideoPlayer::Initialization::hold);
  auto page = watch(kSquat);

  EXPECT_THROW(cell(kSquat).play(), Exception);
  // The refused play left no trace on the player that is still initializing, neither sent nor
  // queued. The full start sequence after finishInitialize shows that the load was not disturbed
  // either.
  EXPECT_EQ(player(0).log(), Log{"initialize"});

  player(0).finishInitialize();
  EXPECT_EQ(player(0).log(), kStarted);
}

TEST_F(VideoPlayerNotifierTest, TheLastWatcherLeavingDisposesThePlayer) {
  auto page = watch(kSquat);
  auto engine = watch(kSquat);

  page.reset();
  scheduler.runUntilIdle();
  EXPECT_FALSE(player(0).disposed()) << "the engine still watches";

  engine.reset();
  scheduler.runUntilIdle();
  EXPECT_TRUE(player(0).disposed());
  // The cell goes too, not just its player, so a later watch starts a new load.
  EXPECT_FALSE(container->exists(videoPlayerNotifier(kSquat)));
}

TEST_F(VideoPlayerNotifierTest, AskingAgainLaterMakesANewPlayerThatFindsTheCachedFile) {
  // Subscribes and leaves at once, which uses up player 0 while the cache is still empty.
  watch(kSquat).reset();
  scheduler.runUntilIdle();
  cache->store(kSquat, "/cache/media/squat.mp4");  // the background download completed

  auto page = watch(kSquat);

  ASSERT_EQ(players->players().size(), 2u);
  EXPECT_TRUE(player(0).disposed());
  EXPECT_EQ(player(1).dataSource(), VideoDataSource::file("/cache/media/squat.mp4"));
  EXPECT_EQ(player(1).log(), kStarted);
}

TEST_F(VideoPlayerNotifierTest, AWatcherLeavingMidLoadReleasesThePlayerWhenItArrives) {
  // An empty optional lets initialization succeed; "gone" makes it fail. Both endings must release
  // the player.
  for (const auto& failure : {std::optional<std::string>(), std::optional<std::string>("gone")}) {
    players = std::make_shared<FakeVideoPlayerFactory>();
    container =
        std::make_unique<Container>(scheduler, std::vector<Override>{videoPlayerService.overrideWithValue(
                                                   std::make_shared<CachedVideoPlayerService>(cache, players))});
    players->initializeWith(FakeVideoPlayer::Initialization::hold);
    watch(kSquat).reset();
    scheduler.runUntilIdle();
    ASSERT_FALSE(container->exists(videoPlayerNotifier(kSquat)));

    player(0).finishInitialize(failure);  // the abandoned load resumes

    // The whole log is compared: the player is disposed exactly once and never configured or
    // played, since nobody is left to watch it.
    EXPECT_EQ(player(0).log(), (Log{"initialize", "dispose"})) << failure.value_or("initialised");
  }
}

TEST_F(VideoPlayerNotifierTest, ALoadAfterAnEarlierSuccessKeepsTheEarlierPlayerUntilTheNewOneIsReady) {
  auto page = watch(kSquat);
  // Affects players made from now on; player 0 has already initialized.
  players->initializeWith(FakeVideoPlayer::Initialization::hold);

  container->invalidate(videoPlayerNotifier(kSquat));
  ASSERT_EQ(players->players().size(), 2u);
  EXPECT_TRUE(state(kSquat).isRefreshing());
  // During the refresh, operations still reach the old player, the one the state holds.
  cell(kSquat).pause();
  EXPECT_EQ(player(0).log().back(), "pause");
  EXPECT_FALSE(player(0).disposed()) << "pages still show it";

  player(1).finishInitialize();
  EXPECT_TRUE(player(0).disposed());
  EXPECT_EQ(state(kSquat).value(), std::optional(players->players()[1]));
  cell(kSquat).pause();
  EXPECT_EQ(player(1).log().back(), "pause");

  page.reset();
  scheduler.runUntilIdle();
  EXPECT_TRUE(player(1).disposed());
}

}  // namespace
}  // namespace zolt
