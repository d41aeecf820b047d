/*
 * Tests how CachedVideoPlayerService turns a URL into a player, with an in-memory cache and a
 * factory that keeps the fake players it made. The service looks for a stored file first, then
 * awaits one fetch, and streams from the network if that fails. Each test sets up the cache or the
 * factory, asks for a controller, and then checks the player's source, its options or the holds on
 * the file. Failures to read the cache or to make a player come out as one common exception.
 */
#include "common_widgets/video/cached_video_player_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/fake_video_player.h"
#include "support/in_memory_media_cache.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

const std::string kUrl = "https://media.example.com/videos/squat.mp4";

class CachedVideoPlayerServiceTest : public ::testing::Test {
 protected:
  TaskOutcome<std::shared_ptr<VideoPlayer>> getController() { return outcomeOf(service->getControllerForVideo(kUrl)); }

  // Cache and factory come before the service, which is built from them; the tests keep their own
  // pointers to steer and inspect both.
  std::shared_ptr<InMemoryMediaCache> cache = std::make_shared<InMemoryMediaCache>();
  std::shared_ptr<FakeVideoPlayerFactory> players = std::make_shared<FakeVideoPlayerFactory>();
  std::unique_ptr<CachedVideoPlayerService> service = std::make_unique<CachedVideoPlayerService>(cache, players);
};

TEST_F(CachedVideoPlayerServiceTest, ACachedVideoPlaysFromItsFileWithoutDownloading) {
  cache->store(kUrl, "/cache/media/abc.mp4");

  const auto outcome = getController();

  ASSERT_TRUE(outcome.value) << outcome.text();
  ASSERT_EQ(players->players().size(), 1u);
  const auto& player = *players->players().front();
  // The caller gets the factory's own player, not a wrapper around it.
  EXPECT_EQ(outcome.value->get(), &player);
  EXPECT_EQ(player.dataSource(), VideoDataSource::file("/cache/media/abc.mp4"));
  EXPECT_TRUE(cache->downloads().empty());
  EXPECT_TRUE(player.log().empty()) << "the service gives a player that is not initialised yet";
}

// The one download of the URL is awaited and its file played, so that a looping player never
// goes back to the network; a URL the cache cannot fetch streams, and is not retried.
TEST_F(CachedVideoPlayerServiceTest, AnUncachedVideoPlaysTheFileTheCacheFetchesOrElseStreams) {
  // The lookup still misses; the file appears only once the service fetches it, so this takes the
  // path through the download.
  cache->storeWhenFetched(kUrl, "/cache/media/abc.mp4");
  auto fetched = getController();
  ASSERT_TRUE(fetched.value) << fetched.text();
  EXPECT_EQ(players->players().back()->dataSource(), VideoDataSource::file("/cache/media/abc.mp4"));
  EXPECT_EQ(cache->fetches(), std::vector<std::string>{kUrl});

  const std::string unreachable = "https://media.example.com/videos/gone.mp4";
  auto streamed = outcomeOf(service->getControllerForVideo(unreachable));
  ASSERT_TRUE(streamed.value) << streamed.text();
  EXPECT_EQ(players->players().back()->dataSource(), VideoDataSource::network(unreachable));
  EXPECT_EQ(cache->fetches(), (std::vector<std::string>{kUrl, unreachable}));
  EXPECT_TRUE(cache->downloads().empty()) << "no second try behind the stream";
}

TEST_F(CachedVideoPlayerServiceTest, TheFileIsHeldWhileItsPlayerLives) {
  cache->store(kUrl, "/cache/media/abc.mp4");
  auto first = getController();
  auto second = getController();
  ASSERT_TRUE(first.value && second.value);
  // Each call makes its own player with its own hold on the one file. The factory keeps listing
  // the first player after its release, so the hold ends with the pointer given to the caller, not
  // with the player object.
  EXPECT_EQ(cache->holds(kUrl), 2);
  first.value.reset();
  EXPECT_EQ(cache->holds(kUrl), 1);
  EXPECT_FALSE(players->players().front()->disposed()) << "the service only lets go; the cell disposes";
  second.value.reset();
  EXPECT_EQ(cache->holds(kUrl), 0);
}

TEST_F(CachedVideoPlayerServiceTest, PlayersMixWithOtherAudioAndStopInTheBackground) {
  // The first pass has no file and streams, the second plays from the file, so both ways of making
  // a player are checked for the same options.
  for (const bool cached : {false, true}) {
    if (cached) cache->store(kUrl, "/cache/media/abc.mp4");
    ASSERT_TRUE(getController().value);
    EXPECT_EQ(players->players().back()->options(),
              (VideoPlayerOptions{.mixWithOthers = true, .allowBackgroundPlayback = false}))
        << "cached: " << cached;
  }
}

TEST_F(CachedVideoPlayerServiceTest, AnyFailureIsFailedToLoadVideo) {
  // The functions read the members through this when they are called, so they act on the fresh
  // objects made in the loop, not on those present here.
  const std::vector<std::pair<std::string, std::function<void()>>> failures = {
      {"the cache cannot be read", [this] { cache->fail(true); }},
      {"no player can be made for a stream", [this] { players->failCreating(true); }},
      {"no player can be made for a file",
       [this] {
         cache->store(kUrl, "/cache/media/abc.mp4");
         players->failCreating(true);
       }},
  };
  for (const auto& [name, breakIt] : failures) {
    // New fakes for each case, because a failure switched on earlier would otherwise stay and hide
    // what the next case tests. The breaking step has to come after this.
    cache = std::make_shared<InMemoryMediaCache>();
    players = std::make_shared<FakeVideoPlayerFactory>();
    service = std::make_unique<CachedVideoPlayerService>(cache, players);
    breakIt();

    const auto outcome = getController();

    EXPECT_FALSE(outcome.value) << name;
    EXPECT_EQ(outcome.text(), "Exception: Failed to load video") << name;
  }
}

}  // namespace
}  // namespace zolt
