/*
 * Checks which media files a guided session needs, in which order, and who may cancel their
 * preparation. The first test turns sessions into lists: the plan covers the exercises still to
 * play, while the list ahead covers the current exercise and the one after it. The second runs two
 * PreparedMedia objects against one shared MediaPreparation, where the latest prepare() replaces
 * the plan and destroying an object withdraws the plan only if it is still its own.
 */
#include "common_widgets/playback/guided_media.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common_widgets/playback/guided_step.h"
#include "common_widgets/playback/prepared_media.h"
#include "runtime/manual_scheduler.h"
#include "support/in_memory_media_cache.h"

namespace zolt {
namespace {

using Urls = std::vector<std::string>;

GuidedSession sessionAt(GuidedRules rules, int index) {
  GuidedSession session;
  session.rules = rules;
  // The second exercise has no name audio, so the lists must leave it out instead of carrying an
  // empty address: v1 is followed directly by t1.
  session.items = {{.seconds = 5, .video = "v0", .nameAudio = "n0", .tipsAudio = "t0"},
                   {.seconds = 5, .video = "v1", .nameAudio = "", .tipsAudio = "t1"},
                   {.seconds = 5, .video = "v2", .nameAudio = "n2", .tipsAudio = "t2"}};
  session.index = index;
  return session;
}

TEST(GuidedMediaTest, ThePlanFollowsThePlayingOrderAndAMovingSessionAsksForItsNextExerciseFirst) {
  struct Case {
    const char* name;
    GuidedRules rules;
    int index;
    Urls plan;
    Urls ahead;
  };
  // Each exercise gives its video, name and tips in that order, starting from the current one.
  // From index 1 a workout ends at exercise 2, while a walkthrough goes on to exercise 0, which is
  // behind it. At its last exercise a workout has nothing to follow, so both of its lists hold
  // that exercise alone.
  const std::vector<Case> cases{
      {"a workout from its second exercise", workoutRules(), 1, {"v1", "t1", "v2", "n2", "t2"},
       {"v1", "t1", "v2", "n2", "t2"}},
      {"a workout at its last exercise", workoutRules(), 2, {"v2", "n2", "t2"}, {"v2", "n2", "t2"}},
      {"a walkthrough wraps around", prescriptionRules(), 1, {"v1", "t1", "v2", "n2", "t2", "v0", "n0", "t0"},
       {"v1", "t1", "v2", "n2", "t2"}},
      {"a walkthrough's last exercise is followed by its first", prescriptionRules(), 2,
       {"v2", "n2", "t2", "v0", "n0", "t0", "v1", "t1"}, {"v2", "n2", "t2", "v0", "n0", "t0"}},
  };
  for (const auto& c : cases) {
    const GuidedSession session = sessionAt(c.rules, c.index);
    EXPECT_EQ(guidedMediaPlan(session).files, c.plan) << c.name;
    EXPECT_EQ(guidedMediaAhead(session), c.ahead) << c.name;
  }
  EXPECT_EQ(guidedMediaPlan(sessionAt(workoutRules(), 0)).sounds,
            (Urls{"asset:///audio/audio-welcome.mp3", "asset:///audio/audio-half-way.mp3",
                  "asset:///audio/audio-countdown.mp3", "asset:///audio/audio-complete.mp3"}));
  EXPECT_EQ(guidedMediaPlan(sessionAt(prescriptionRules(), 0)).sounds,
            (Urls{"asset:///audio/audio-half-way.mp3", "asset:///audio/audio-countdown.mp3"}));
  // A default session has no exercises, so there is no current item to read and the list is empty.
  EXPECT_TRUE(guidedMediaAhead(GuidedSession{}).empty());
}

TEST(GuidedMediaTest, APageThatGoesCancelsOnlyThePlanItPrepared) {
  ManualScheduler scheduler;
  const auto preparation = std::make_shared<MediaPreparation>(std::make_shared<InMemoryMediaCache>(), nullptr);
  Container container(scheduler, {mediaPreparation.overrideWithValue(preparation)});
  int changes = 0;

  // Held by pointer so that the test can choose when each page goes, since destruction is what
  // cancels a plan.
  auto first = std::make_unique<PreparedMedia>();
  first->prepare(container, {.files = {"a", "b"}}, [&] { ++changes; });
  EXPECT_EQ(preparation->plan().files, (Urls{"a", "b"}));
  EXPECT_GT(changes, 0) << "the page hears how far it has come";

  auto second = std::make_unique<PreparedMedia>();
  second->prepare(container, {.files = {"c"}}, [] {});
  // Read after the second page took over, so the final comparison covers both destructions.
  const int heard = changes;
  // The first page goes after its replacement has arrived; cancelling without checking ownership
  // would clear {"c"} here.
  first.reset();
  EXPECT_EQ(preparation->plan().files, Urls{"c"}) << "the page that replaced it keeps its plan";

  second.reset();
  EXPECT_TRUE(preparation->plan().files.empty());
  EXPECT_EQ(changes, heard) << "a page that went hears nothing more";
}

}  // namespace
}  // namespace zolt
