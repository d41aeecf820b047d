/*
 * Runs a CuePlayer on a manual clock with fake audio players and checks which sound starts at
 * which millisecond. A test sets clip lengths and load times on the factory, builds the player,
 * asks for cues and moves the scheduler; nothing happens between those moves, so the times are
 * exact. Two records are then compared: the factory's plays, with start time and address, and the
 * observer's log of cue names. The main path is the exercise name followed by its tips, which can
 * be cut, held, paused or silenced at each stage.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common_widgets/playback/cue_player.h"
#include "runtime/manual_scheduler.h"
#include "support/cue_sounds.h"
#include "support/fake_audio_player.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

using Plays = std::vector<std::pair<long long, std::string>>;

const std::string kName = "https://media.test/name.mp3";
const std::string kTips = "https://media.test/tips.mp3";

// Records cue names in the order they are reported, and fails the test if an event is of another
// kind or carries another engine name than the one given to the CuePlayer.
struct CueLog final : PlaybackObserver {
  std::vector<std::string> cues;
  void onPlaybackEvent(const PlaybackEvent& event) override {
    EXPECT_EQ(event.kind, PlaybackEvent::Kind::cue);
    EXPECT_EQ(event.engine, "workout");
    cues.push_back(event.name);
  }
};

// Holds what a CuePlayer needs and keeps its own references to the factory and the log, so both
// can still be read after the player is destroyed. Clips for the fixed sounds must be set before
// make(), which loads them. The name and tips start with empty addresses and get theirs when they
// are asked for.
struct CueFixture {
  ManualScheduler scheduler;
  std::shared_ptr<FakeAudioPlayerFactory> players = std::make_shared<FakeAudioPlayerFactory>(scheduler);
  std::shared_ptr<FakeAudioSession> session = std::make_shared<FakeAudioSession>();
  std::shared_ptr<CueLog> log = std::make_shared<CueLog>();
  std::shared_ptr<CuePlayer> cues;
  bool nameOn = true;
  bool tipsOn = true;

  void make() {
    cues = std::make_shared<CuePlayer>(
        scheduler, players, log, "workout",
        std::vector<CueSound>{{"welcome", kWelcomeSound}, {"name", ""}, {"tips", ""}, {"half-way", kHalfWaySound}});
    auto start = cues->start(session);
    scheduler.runUntilIdle();
  }
  void playName() {
    // The switches are passed as functions that read the fixture's fields when called, so a test
    // can change a field after this call and still affect a cue that is waiting. They capture
    // `this`, so the fixture must stay in place while cues are pending.
    cues->playName(kName, kTips, [this] { return nameOn; }, [this] { return tipsOn; });
  }
};

// The name starts at 0 and is 2500 ms long, so the tips start at 2500.
TEST(CuePlayerTest, TipsFollowTheNameAfterItsLength) {
  CueFixture f;
  f.players->setClip(kName, {2500ms});
  f.make();
  EXPECT_EQ(f.session->configured, 1);
  f.playName();
  f.scheduler.advance(10s);
  EXPECT_EQ(f.players->plays(), (Plays{{0, kName}, {2500, kTips}}));
  EXPECT_EQ(f.log->cues, (std::vector<std::string>{"name", "tips"}));
}

TEST(CuePlayerTest, TipsStartAtOnceWithoutAName) {
  // (name off, the name's address empty, the name's clip failing to load, the name's length unknown)
  struct Case {
    const char* what;
    bool nameOn;
    std::string nameAddress;
    FakeAudioPlayerFactory::Clip nameClip;
    Plays expected;
  };
  // A clip is given as its length, its load time and whether loading fails. A name that is off or
  // has no address costs no time, so the tips start at 0. A failing name is noticed after its 300
  // ms of loading, so the tips start at 300. With no known length there is nothing to wait for,
  // and the tips start together with the name.
  const std::vector<Case> cases = {
      {"switched off", false, kName, {2s}, {{0, kTips}}},
      {"no address", true, "", {2s}, {{0, kTips}}},
      {"fails to load", true, kName, {2s, 300ms, true}, {{300, kTips}}},
      {"length unknown", true, kName, {std::nullopt}, {{0, kName}, {0, kTips}}},
  };
  for (const auto& c : cases) {
    CueFixture f;
    f.players->setClip(kName, c.nameClip);
    f.make();
    f.nameOn = c.nameOn;
    f.cues->playName(c.nameAddress, kTips, [&] { return f.nameOn; }, [&] { return f.tipsOn; });
    f.scheduler.advance(5s);
    EXPECT_EQ(f.players->plays(), c.expected) << c.what;
  }
}

// The name would end at 3000 and bring the tips; the half-way sound at 1000 must stop the name and
// also drop the waiting tips, or they would speak over a later cue.
TEST(CuePlayerTest, EveryCueCutsWhatPlaysAndAPendingTips) {
  CueFixture f;
  f.players->setClip(kName, {3s});
  f.make();
  f.playName();
  f.scheduler.advance(1s);
  EXPECT_TRUE(f.cues->tipsPending());
  f.cues->playSound("half-way", true);
  EXPECT_FALSE(f.cues->tipsPending());
  EXPECT_FALSE(f.players->isPlaying(kName));
  f.scheduler.advance(10s);
  EXPECT_EQ(f.players->plays(), (Plays{{0, kName}, {1000, kHalfWaySound}}));  // the tips never come
}

// The name needs 800 ms to load and is cut at 500, so its load completes after the cut and must
// not start it.
TEST(CuePlayerTest, ACueCutsANameStillLoading) {
  CueFixture f;
  f.players->setClip(kName, {2s, 800ms});
  f.make();
  f.playName();
  f.scheduler.advance(500ms);
  f.cues->playSound("half-way", true);
  f.scheduler.advance(10s);
  EXPECT_EQ(f.players->plays(), (Plays{{500, kHalfWaySound}}));
}

// The tips' switch is on when the name starts and off when the tips are due at 2000, and the later
// value counts. A sound asked for with false does not play either.
TEST(CuePlayerTest, SwitchesAreReadWhenTheCuePlays) {
  CueFixture f;
  f.players->setClip(kName, {2s});
  f.make();
  f.playName();
  f.tipsOn = false;  // changed while the name plays: the tips stay silent
  f.scheduler.advance(5s);
  f.cues->playSound("half-way", false);
  f.scheduler.advance(5s);
  EXPECT_EQ(f.players->plays(), (Plays{{0, kName}}));
}

TEST(CuePlayerTest, ASoundAskedBeforeItLoadedStartsOnceLoadedUnlessCut) {
  for (const bool cut : {false, true}) {
    CueFixture f;
    f.players->setClip(kWelcomeSound, {1s, 700ms});
    // Built by hand instead of with make(), so that the sound is asked for right after start(),
    // with no scheduler run in between and its 700 ms load still ahead. The request is remembered
    // and plays at 700, unless stopAll drops it first.
    f.cues = std::make_shared<CuePlayer>(
        f.scheduler, f.players, f.log, "workout",
        std::vector<CueSound>{{"welcome", kWelcomeSound}, {"name", ""}, {"tips", ""}, {"half-way", kHalfWaySound}});
    auto start = f.cues->start(f.session);
    f.cues->playSound("welcome", true);
    if (cut) f.cues->stopAll();
    f.scheduler.advance(2s);
    EXPECT_EQ(f.players->plays(), cut ? Plays{} : (Plays{{700, kWelcomeSound}})) << cut;
  }
}

// The toggle has to remember whether it was the one that paused the tips. A toggle with nothing
// playing leaves no mark, so tips asked for afterwards start normally, and stopAll clears the
// mark, so stopped tips stay stopped.
TEST(CuePlayerTest, TogglePausesPlayingTipsAndResumesOnlyThose) {
  CueFixture f;
  f.make();
  f.cues->toggleTips(true);  // nothing plays: nothing to resume later either
  f.cues->playTips(kTips, [] { return true; });
  f.scheduler.runUntilIdle();
  ASSERT_TRUE(f.players->isPlaying(kTips));
  f.cues->toggleTips(false);  // switch off: no effect
  EXPECT_TRUE(f.players->isPlaying(kTips));
  f.cues->toggleTips(true);
  EXPECT_FALSE(f.players->isPlaying(kTips));
  f.cues->toggleTips(true);
  EXPECT_TRUE(f.players->isPlaying(kTips));
  f.cues->stopAll();
  f.cues->toggleTips(true);  // stopped tips are not resumed
  EXPECT_FALSE(f.players->isPlaying(kTips));
}

// A pause before the tips have started holds them: they never start while paused, and the resume
// starts them (not pauses them). A pause and resume both before their time change nothing.
TEST(CuePlayerTest, ToggleHoldsTipsStillOnTheirWay) {
  struct Case {
    const char* what;
    std::vector<long long> togglesAt;  // ms after playName
    Plays expected;
  };
  // The name loads in 200 ms and speaks 2 s; the tips load in 300 ms: they would start at 2500.
  const std::vector<Case> cases = {
      {"while the name loads", {100, 6000}, {{200, kName}, {6000, kTips}}},
      {"while the name speaks", {1000, 6000}, {{200, kName}, {6000, kTips}}},
      {"while the tips load", {2300, 6000}, {{200, kName}, {6000, kTips}}},
      {"resumed before the tips loaded", {1000, 2300}, {{200, kName}, {2500, kTips}}},
      {"paused and resumed while the name speaks", {500, 1000}, {{200, kName}, {2500, kTips}}},
  };
  for (const auto& c : cases) {
    CueFixture f;
    f.players->setClip(kName, {2s, 200ms});
    f.players->setClip(kTips, {10s, 300ms});
    f.make();
    const auto start = f.scheduler.now();
    f.playName();
    for (const long long at : c.togglesAt) {
      // advance() takes a duration, so the time already passed is subtracted to land on the wanted
      // moment.
      f.scheduler.advance(start + std::chrono::milliseconds(at) - f.scheduler.now());
      f.cues->toggleTips(true);
    }
    f.scheduler.advance(start + 7s - f.scheduler.now());
    EXPECT_EQ(f.players->plays(), c.expected) << c.what;
    // The tips are 10 s long, so whether they started at 2500 or at 6000 they are still playing at
    // 7000.
    EXPECT_TRUE(f.players->isPlaying(kTips)) << c.what;
    EXPECT_EQ(f.log->cues, (std::vector<std::string>{"name", "tips"})) << c.what;
    f.cues->toggleTips(true);  // and the next pause pauses them
    EXPECT_FALSE(f.players->isPlaying(kTips)) << c.what;
  }
}

// Away from the foreground nothing sounds, now or later; only tips the toggle paused stay paused,
// for the toggle that resumes the exercise to resume them.
TEST(CuePlayerTest, SilenceStopsEverythingButToggledTips) {
  struct Case {
    const char* what;
    std::function<void(CueFixture&)> before;  // what sounds or waits when the app leaves
    bool tipsResumeOnToggle;
  };
  // The last two rows differ in how far the tips had come. In the first, 3 s have passed, the 2 s
  // name is over and the tips are ready and held, so a later toggle starts them. In the second the
  // name is still speaking, so the tips are a pending step that silence() drops, and the toggle
  // finds nothing to resume.
  const std::vector<Case> cases = {
      {"name playing, tips waiting", [](CueFixture& f) { f.playName(); }, false},
      {"name still loading",
       [](CueFixture& f) {
         f.players->setClip(kName, {2s, 800ms});
         f.playName();
       },
       false},
      {"welcome playing", [](CueFixture& f) { f.cues->playSound("welcome", true); }, false},
      {"tips playing", [](CueFixture& f) { f.cues->playTips(kTips, [] { return true; }); }, false},
      {"tips paused by the toggle",
       [](CueFixture& f) {
         f.cues->playTips(kTips, [] { return true; });
         f.scheduler.runUntilIdle();
         f.cues->toggleTips(true);
       },
       true},
      {"tips held by the toggle, loaded",
       [](CueFixture& f) {
         f.playName();
         f.cues->toggleTips(true);
         f.scheduler.advance(3s);
       },
       true},
      {"tips held by the toggle, name speaking",
       [](CueFixture& f) {
         f.playName();
         f.cues->toggleTips(true);
       },
       false},
  };
  for (const auto& c : cases) {
    CueFixture f;
    f.players->setClip(kName, {2s});
    f.players->setClip(kWelcomeSound, {3s});
    f.make();
    c.before(f);
    f.scheduler.advance(300ms);
    // Taken just before silence(), so that a later difference can come only from something that
    // started afterwards, such as the name that finishes loading at 800.
    const Plays before = f.players->plays();
    f.cues->silence();
    EXPECT_FALSE(f.cues->tipsPending()) << c.what;
    for (const auto& address : {kName, kTips, kWelcomeSound}) EXPECT_FALSE(f.players->isPlaying(address)) << c.what;
    f.scheduler.advance(10s);
    EXPECT_EQ(f.players->plays(), before) << c.what << ": something started while away";
    f.cues->toggleTips(true);
    EXPECT_EQ(f.players->isPlaying(kTips), c.tipsResumeOnToggle) << c.what;
  }
}

TEST(CuePlayerTest, WithoutAudioTheCuesKeepTheirTimeAndNothingBreaks) {
  CueFixture f;
  f.players->failEveryLoad(true);
  f.make();
  f.cues->playSound("welcome", true);  // asked of its player; nothing sounds
  f.playName();
  // Each load fails, so the name is skipped and the tips are tried at once and fail as well.
  // Neither reaches the log, while the welcome is logged although nothing sounds.
  f.scheduler.advance(1s);
  EXPECT_FALSE(f.cues->tipsPending());  // skipped name: the tips came at once, and failed too
  EXPECT_EQ(f.log->cues, (std::vector<std::string>{"welcome"}));
}

TEST(CuePlayerTest, DisposingStopsEverythingAndLateLoadsDoNothing) {
  CueFixture f;
  f.players->setClip(kName, {2s, 500ms});
  f.make();
  f.playName();
  // The load finishes at 500, after its CuePlayer is gone, so its completion must not touch the
  // destroyed object or start the clip.
  f.cues.reset();  // destroyed while the name loads
  f.scheduler.advance(5s);
  EXPECT_TRUE(f.players->plays().empty());
  int disposed = 0;
  // The comparison adds 1 for a dispose event and 0 for another.
  for (const auto& e : f.players->events()) disposed += e.action == "dispose";
  EXPECT_EQ(disposed, 5);  // four players and the name player replaced for the clip
}

}  // namespace
}  // namespace zolt
