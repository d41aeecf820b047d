/*
 * Tests MediaPreparation, which downloads the files of a plan ahead of use, against a cache whose
 * downloads stay open until the test ends them. A prefetch suspends on a gate kept by URL;
 * finish() opens that gate, the coroutine resumes inside the call, and the preparation can start
 * its next file before finish() returns. The tests therefore need no event loop: after each
 * finish() they compare the order of started downloads with the counts of done and total.
 */
#include "common_widgets/playback/media_preparation.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/exception.h"

namespace zolt {
namespace {

using Urls = std::vector<std::string>;

// A media cache whose downloads end when the test says, each one way or the other.
class GatedMediaCache final : public MediaCache {
 public:
  std::set<std::string> stored;
  Urls started;  // prefetches, in order
  std::map<std::string, long> reservations;

  std::optional<std::string> lookup(const std::string& url) override {
    return stored.contains(url) ? std::optional<std::string>("/cache/" + url) : std::nullopt;
  }
  void download(const std::string&) override { ADD_FAILURE() << "the preparation waits for its downloads"; }
  QCoro::Task<std::string> fetch(std::string url) override {
    ADD_FAILURE() << "the preparation goes behind the pages: prefetch";
    return prefetch(std::move(url));
  }
  // Runs up to the co_await as soon as it is called, so started shows the call at once. The
  // coroutine keeps its own pointer to the gate, because finish() takes the gate out of the map
  // before resuming; the verdict is read from it afterwards. A failed download leaves stored
  // unchanged.
  QCoro::Task<std::string> prefetch(std::string url) override {
    started.push_back(url);
    const auto gate = std::make_shared<Gate>();
    gates_[url] = gate;
    Awaiter awaiter{gate};
    co_await awaiter;
    if (!gate->stored) throw Exception("gone");
    stored.insert(url);
    co_return "/cache/" + url;
  }
  // Counts holds by URL, so a test can see a reservation end without any file. The release
  // function captures this, so the cache has to outlive the holds it gives.
  MediaHold reserve(const std::string& url) override {
    ++reservations[url];
    return MediaHold(this, [this, url](const void*) { --reservations[url]; });
  }

  // Ends the running download of the URL.
  void finish(const std::string& url, bool ok = true) {
    // Throws for a URL with no running download, so a test cannot end one that was not started.
    // The gate leaves the map before the resume, since the resumed code may call prefetch again
    // and change the map.
    const auto gate = gates_.at(url);
    gates_.erase(url);
    gate->stored = ok;
    if (gate->waiter) gate->waiter.resume();
  }
  Urls running() const {
    Urls urls;
    for (const auto& [url, gate] : gates_) urls.push_back(url);
    return urls;
  }

 private:
  struct Gate {
    bool stored = false;
    std::coroutine_handle<> waiter;
  };
  struct Awaiter {
    std::shared_ptr<Gate> gate;
    // Suspends even when nothing is waited for yet, so no download ends inside the call that
    // started it.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) { gate->waiter = waiter; }
    void await_resume() const noexcept {}
  };
  std::map<std::string, std::shared_ptr<Gate>> gates_;
};

class PreloadRecorder final : public AudioPlayerFactory {
 public:
  Urls preloaded;
  std::shared_ptr<AudioPlayer> create() override { return nullptr; }
  void preload(const std::string& address) override { preloaded.push_back(address); }
};

struct PreparationFixture {
  std::shared_ptr<GatedMediaCache> cache = std::make_shared<GatedMediaCache>();
  std::shared_ptr<PreloadRecorder> sounds = std::make_shared<PreloadRecorder>();
  std::shared_ptr<MediaPreparation> preparation = std::make_shared<MediaPreparation>(cache, sounds);
  int changes = 0;
  PreparationFixture() {
    preparation->addListener([this] { ++changes; });
  }
  // Downloads a test left running end (failed), so that their coroutines finish and free.
  ~PreparationFixture() {
    // Ending one download can start the next waiting file, which is not in the list being walked,
    // so the list is taken again until it is empty.
    for (auto running = cache->running(); !running.empty(); running = cache->running()) {
      for (const auto& url : running) cache->finish(url, false);
    }
  }
};

TEST(MediaPreparationTest, FilesComeInTheirOrderTwoAtATimeEachOnceAndSoundsArePreloaded) {
  PreparationFixture f;
  f.cache->stored.insert("picture1");
  // Seven addresses become five: the empty one and the second name1 go. With picture1 stored, done
  // starts at 1 and the two slots go to video1 and name1.
  f.preparation->prepare({.files = {"video1", "name1", "", "picture1", "video2", "name1", "tips2"},
                          .sounds = {"asset:///audio/audio-welcome.mp3"}});

  EXPECT_EQ(f.sounds->preloaded, Urls{"asset:///audio/audio-welcome.mp3"});
  EXPECT_EQ(f.preparation->total(), 5u) << "empty and repeated addresses drop out";
  EXPECT_EQ(f.preparation->done(), 1u) << "a stored file is done without the network";
  EXPECT_EQ(f.cache->started, (Urls{"video1", "name1"}));
  EXPECT_TRUE(f.preparation->preparing());

  f.cache->finish("name1");
  EXPECT_EQ(f.cache->started, (Urls{"video1", "name1", "video2"}));
  // The failure frees its slot like a success, so tips2 starts while video1 still runs. Done then
  // stands at 4: picture1, name1, video2 and video1.
  f.cache->finish("video2", false);  // not fetched: counted, never tried again
  f.cache->finish("video1");
  EXPECT_EQ(f.cache->started, (Urls{"video1", "name1", "video2", "tips2"}));
  EXPECT_EQ(f.preparation->done(), 4u);
  f.cache->finish("tips2");
  EXPECT_EQ(f.preparation->done(), 5u);
  EXPECT_FALSE(f.preparation->preparing());
  EXPECT_EQ(f.cache->started.size(), 4u);
  EXPECT_GE(f.changes, 5);
}

TEST(MediaPreparationTest, AnEngineMovesItsExerciseAheadOfWhatWaits) {
  PreparationFixture f;
  f.preparation->prepare({.files = {"a", "b", "c", "d", "e", "f"}});
  // Only waiting files move: a is already running and unknown is not in the plan, so neither is
  // started by this. The queue c, d, e, f becomes e, f, c, d, and the next two free slots go to e
  // and f.
  f.preparation->putFirst({"e", "f", "a", "unknown"});
  f.cache->finish("a");
  f.cache->finish("b");
  EXPECT_EQ(f.cache->started, (Urls{"a", "b", "e", "f"}));
}

TEST(MediaPreparationTest, CancellingDropsWhatWaitsAndTheReservationsButLetsRunningDownloadsEnd) {
  PreparationFixture f;
  f.preparation->prepare({.files = {"a", "b", "c"}});
  EXPECT_EQ(f.cache->reservations["c"], 1);
  // The reservation of a ends here although its download is still running.
  f.preparation->cancel();
  EXPECT_FALSE(f.preparation->preparing());
  EXPECT_EQ(f.cache->reservations["a"], 0);
  EXPECT_EQ(f.cache->reservations["c"], 0);

  // A new plan while the old downloads run: still two at a time in all.
  f.preparation->prepare({.files = {"x", "y"}});
  EXPECT_EQ(f.cache->started, (Urls{"a", "b"}));
  f.cache->finish("a");
  EXPECT_EQ(f.cache->started, (Urls{"a", "b", "x"}));
  EXPECT_EQ(f.preparation->done(), 0u) << "the old plan's download does not count for the new one";
  EXPECT_TRUE(f.cache->stored.contains("a")) << "a download under way is stored all the same";
}

TEST(MediaPreparationTest, APreparationDroppedWhileItsDownloadsRunIsNotTouchedWhenTheyEnd) {
  PreparationFixture f;
  f.preparation->prepare({.files = {"a", "b", "c"}});
  // The cache stays alive in the fixture, so both coroutines resume after their preparation has
  // gone. That c is not started shows that nobody continues the plan.
  f.preparation.reset();
  f.cache->finish("a");
  f.cache->finish("b");
  EXPECT_EQ(f.cache->started, (Urls{"a", "b"}));
}

TEST(MediaPreparationTest, TheSamePlanAgainChangesNothing) {
  PreparationFixture f;
  f.preparation->prepare({.files = {"a", "b", "c"}});
  f.cache->finish("a");
  // A restart would set done back to 0 or ask for b and c a second time; both are still running
  // here.
  f.preparation->prepare({.files = {"a", "b", "c"}});
  EXPECT_EQ(f.preparation->done(), 1u);
  EXPECT_EQ(f.cache->started, (Urls{"a", "b", "c"}));
}

}  // namespace
}  // namespace zolt
