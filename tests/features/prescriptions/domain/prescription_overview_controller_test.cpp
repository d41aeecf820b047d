/*
 * Drives the walkthrough controller in a container whose repository, cue player and screen lock
 * are replaced by recording fakes, with time supplied by a scheduler the test advances by hand.
 * The harness loads the segment list first, then a test picks an exercise, opens the page and lets
 * seconds pass. State changes and cue requests land in one shared timeline as text stamped with
 * the virtual second, so an expected list checks content, timing and relative order together. The
 * order of calls matters: pick comes before open, since the walkthrough starts from the pick it
 * finds when it is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "features/prescriptions/data/exercises_repository.h"
#include "common_widgets/playback/audio_player_controller.h"
#include "features/prescriptions/domain/prescription_categories_controller.h"
#include "features/prescriptions/domain/prescription_overview_controller.h"
#include "features/prescriptions/domain/selected_prescribed_exercise_index.h"
#include "common_widgets/timer/timer_controller.h"
#include "platform/qt/desktop_screen_wake_lock.h"
#include "services/application_state.h"
#include "services/platform_cells.h"
#include "prescription_fixtures.h"
#include "support/fake_exercises_repository.h"
#include "support/module_fixture.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

using namespace testing_prescriptions;

// What the walkthrough asked of its cue player, written into the timeline.
class RecordingCuePlayer : public PrescriptionAudioPlayerController {
 public:
  // Each playback override below turns a request into one line of text for this callback, so cues
  // can be compared in order with the states around them.
  explicit RecordingCuePlayer(std::function<void(std::string)> log)
      : PrescriptionAudioPlayerController(EngineKind::prescription), log_(std::move(log)) {}
  // Finishes at once with success, so no audio loading takes up virtual time.
  QCoro::Task<bool> build() override { co_return true; }
  // The second argument is dropped; the URL is enough to tell which exercise was announced.
  void playExerciseName(std::string nameUrl, std::string) override { log_("name " + nameUrl); }
  void playExcerciseFormTips(std::string tipsUrl) override { log_("tips " + tipsUrl); }
  void playHalfWaySound() override { log_("half-way"); }
  void playCountdownSound() override { log_("countdown"); }
  void playPauseFormTips() override { log_("toggle tips"); }
  void stopAll() override { log_("stop"); }
  // Logged with its own word, so the timelines can tell going to the background ("silence") from
  // an exercise ending or being left ("stop").
  void silence() override { log_("silence"); }

 private:
  std::function<void(std::string)> log_;
};

// The list page with the walkthrough page over it, on virtual time. The timeline holds the
// engine's states ("info 10", "preview 11") and cues, each after the second it happened in.
class Walkthrough {
 public:
  // The segments are handed to the fake before anything listens, because listening is what starts
  // the load. Running the scheduler until idle completes that load, so a test can pick and open
  // straight away at second 0.
  explicit Walkthrough(std::vector<BodySegmentExercise> segments) {
    repository->segments.returns(std::move(segments));
    listPage = f.container.listen<LoadState<std::vector<BodySegmentExercise>>>(prescriptionCategoriesController,
                                                                              [](const auto*, const auto&) {});
    f.scheduler.runUntilIdle();
  }

  // Both ids are needed: the same exercise can stand under two segments, and the pair says which
  // copy was tapped.
  void pick(std::int64_t segmentId, std::int64_t exerciseId) {
    f.container.notifier(selectedPrescribedExerciseIndex).pick(segmentId, exerciseId);
  }
  // Opens the walkthrough page, as its page model does.
  void open() {
    auto& cell = prescriptionOverviewController;
    // A closed walkthrough keeps its last state, so a cell that still exists but is idle has to be
    // thrown away before listening. Without this, a second open would find the old exercise
    // instead of building from the current pick.
    if (f.container.exists(cell) && f.container.notifier(cell).isIdle()) f.container.invalidate(cell);
    // This listener already reports the starting state during open, which gives lines such as "0
    // info 10/1" before any second has passed.
    page = f.container.listen<PrescriptionOverviewState>(
        cell, [this](const auto*, const PrescriptionOverviewState& s) { record(s); }, true);
  }
  void close() {
    // Dropping the subscription leaves the walkthrough without a listener; running the pending
    // work then lets the teardown finish, so a test can check right after close that the cue
    // player is gone.
    page.reset();
    f.scheduler.runUntilIdle();
  }
  void setApplicationState(ApplicationState state) { f.container.notifier(applicationState).set(state); }
  PrescriptionOverviewController& engine() { return f.container.notifier(prescriptionOverviewController); }
  // Throws PrescriptionUnavailable when the pick matches nothing in the list.
  PrescriptionOverviewState state() { return f.container.read(prescriptionOverviewController); }

  // Moves virtual time on by whole seconds, marking each second that had events.
  void seconds(int n) {
    for (int i = 0; i < n; ++i) {
      ++now;  // what happens during this second is logged at its end
      f.scheduler.advance(1s);
    }
  }
  // Empties the timeline as it returns it, so a later check sees just what happened after this
  // call.
  std::vector<std::string> take() { return std::exchange(timeline, {}); }

  // Before the container: its going releases the screen's lock, which is written here.
  int now = 0;
  std::vector<std::string> screen;  // the screen's lock: "0 held", "5 released"
  // The overrides capture this and run when a cell is first read, not here. That is why they may
  // name repository and timeline, which are declared further down and are not yet constructed at
  // this point.
  ModuleFixture f{{
      exercisesRepository.overrideWith([this](Ref&) -> std::shared_ptr<IExercisesRepository> { return repository; }),
      audioPlayers.overrideWith([this](EngineKind) {
        return std::make_shared<RecordingCuePlayer>([this](std::string cue) { log(std::move(cue)); });
      }),
      screenWakeLock.overrideWithValue(std::make_shared<DesktopScreenWakeLock>([this](bool held) {
        screen.push_back(std::to_string(now) + (held ? " held" : " released"));
      })),
  }};
  std::shared_ptr<FakeExercisesRepository> repository = std::make_shared<FakeExercisesRepository>();
  // Both subscriptions are declared after the container, so they are destroyed before it.
  Subscription listPage;
  Subscription page;
  std::vector<std::string> timeline;

 private:
  void log(std::string event) { timeline.push_back(std::to_string(now) + " " + event); }
  // Writes id/segment, for example "info 10/2", because the id alone could not tell two copies of
  // one exercise apart.
  void record(const PrescriptionOverviewState& s) {
    log((s.isPreview() ? "preview " : "info ") + std::to_string(s.prescribedExercise().id) + "/" +
        std::to_string(s.prescribedExercise().bodySegmentId));
  }
};

using Lines = std::vector<std::string>;

// Builds the cue line expected when the exercise with this id is announced; the text has to match
// what playExerciseName logs.
std::string name(int id) { return "name http://media/name-" + std::to_string(id) + ".mp3"; }

// Keeps the state lines by looking for the word with a space on both sides, as in "6 info 11/3";
// cue lines such as "1 stop" drop out.
Lines statesOf(const Lines& timeline) {
  Lines states;
  for (const auto& line : timeline)
    if (line.find(" info ") != std::string::npos || line.find(" preview ") != std::string::npos) states.push_back(line);
  return states;
}

// The expected seconds follow from the duration d: half-way at d/2 + 1, countdown at d - 2, the
// end at d + 1, then a 5 s preview. For d = 4 that gives 3, 2 and 5, with the next exercise at 10.
// For d = 30 it gives 16, 28 and 31. With d = 2 or 0 the countdown would fall at 0 or earlier, and
// none is expected. On opening, the name cue is logged before the state; after a preview, the
// state comes first.
TEST(PrescriptionOverviewControllerTest, TimelinesOnVirtualTime) {
  const struct Case {
    const char* title;
    std::vector<BodySegmentExercise> segments;
    // Segment id first, then exercise id.
    std::pair<int, int> pick;
    std::function<void(Walkthrough&)> play;
    // Set where a case is about the order of exercises, so that its expected list can leave out
    // the cues.
    bool statesOnly;
    Lines expected;
  } cases[] = {
      {"one exercise repeats after its own preview",
       {segment(1, {exercise(10, 4)})},
       {1, 10},
       [](Walkthrough& w) { w.seconds(11); },
       false,
       {"0 " + name(10), "0 info 10/1", "2 countdown", "3 half-way", "5 stop", "5 preview 10/1", "10 info 10/1",
        "10 " + name(10)}},
      {"the sequence follows the segments and their exercises, then wraps",
       {segment(1, {exercise(10, 0)}), segment(2, {}), segment(3, {exercise(11, 0), exercise(12, 0)})},
       {1, 10},
       [](Walkthrough& w) { w.seconds(13); },
       true,
       {"0 info 10/1", "1 preview 11/3", "6 info 11/3", "7 preview 12/3", "12 info 12/3", "13 preview 10/1"}},
      {"the same exercise under two segments: the tapped copy starts",
       {segment(1, {exercise(10, 0)}), segment(2, {exercise(10, 0), exercise(11, 0)})},
       {2, 10},
       [](Walkthrough& w) { w.seconds(7); },
       true,
       {"0 info 10/2", "1 preview 11/2", "6 info 11/2", "7 preview 10/1"}},
      {"0 s runs one tick with its half-way cue",
       {segment(1, {exercise(10, 0), exercise(11, 0)})},
       {1, 10},
       [](Walkthrough& w) { w.seconds(1); },
       false,
       {"0 " + name(10), "0 info 10/1", "1 half-way", "1 stop", "1 preview 11/1"}},
      {"back on the first exercise only stops the audio; the preview goes on",
       {segment(1, {exercise(10, 0), exercise(11, 0)})},
       {1, 11},
       [](Walkthrough& w) {
         w.seconds(1);  // the last exercise ends: preview of the first
         // Drops the lines of the first second, so the expected list starts with what the previous
         // call causes.
         w.take();
         // The preview of the first exercise began at second 1 and is not restarted: the call logs
         // a stop, and the exercise still begins at 1 + 5 = 6.
         w.engine().setPreviousPrescribedExercise();
         w.seconds(5);
       },
       false,
       {"1 stop", "6 info 10/1", "6 " + name(10)}},
      {"a new pick rebuilds the walkthrough for it",
       {segment(1, {exercise(10, 30)}), segment(2, {exercise(11, 30)})},
       {1, 10},
       [](Walkthrough& w) {
         // Adds up to 3 + 40 = 43 for the second open; the 30 s exercise then ends at 43 + 31 =
         // 74.
         w.seconds(3);
         w.close();
         w.seconds(40);  // nothing runs while no page shows it
         w.pick(2, 11);
         w.open();
         w.seconds(31);
       },
       true,
       {"0 info 10/1", "43 info 11/2", "74 preview 10/1"}},
      {"opening the page again on the same pick starts that exercise afresh",
       {segment(1, {exercise(10, 30)}), segment(2, {exercise(11, 30)})},
       {1, 10},
       [](Walkthrough& w) {
         w.seconds(3);
         w.close();
         w.seconds(5);
         // Opened at 3 + 5 = 8 with the clock back at zero: the exercise ends at 8 + 31 = 39, not
         // at 36 as it would if the first 3 s counted.
         w.open();
         w.seconds(31);
       },
       true,
       {"0 info 10/1", "8 info 10/1", "39 preview 11/2"}},
      {"a 30 s exercise: half-way at 16 s, countdown at 28 s, next at 31 s",
       {segment(1, {exercise(10, 30)})},
       {1, 10},
       [](Walkthrough& w) { w.seconds(31); },
       false,
       {"0 " + name(10), "0 info 10/1", "16 half-way", "28 countdown", "31 stop", "31 preview 10/1"}},
      {"pause and play toggle the tips first and hold the clock",
       {segment(1, {exercise(10, 30)})},
       {1, 10},
       [](Walkthrough& w) {
         w.seconds(10);
         w.engine().pausePlayPrescribedExercise();
         w.seconds(100);
         w.engine().pausePlayPrescribedExercise();
         // The 10 s before the pause still count, so half-way comes 6 s after the resume at 110,
         // and the end 21 s after it.
         w.seconds(21);
       },
       false,
       {"0 " + name(10), "0 info 10/1", "10 toggle tips", "110 toggle tips", "116 half-way", "128 countdown",
        "131 stop", "131 preview 10/1"}},
      {"away mid-exercise: paused as by the pause button, silent, still paused on return until Play",
       {segment(1, {exercise(10, 30)})},
       {1, 10},
       [](Walkthrough& w) {
         w.seconds(10);
         w.setApplicationState(ApplicationState::inactive);
         w.seconds(1);
         w.setApplicationState(ApplicationState::suspended);  // still away: nothing more
         w.seconds(50);
         // Coming back at second 61 logs nothing, and the 30 s that follow pass without a cue,
         // which shows the clock is still held. Play at 91 continues from 10 s: half-way at 91 + 6
         // = 97, the end at 91 + 21 = 112.
         w.setApplicationState(ApplicationState::active);
         w.seconds(30);
         w.engine().pausePlayPrescribedExercise();  // Play
         w.seconds(21);
       },
       false,
       {"0 " + name(10), "0 info 10/1", "10 toggle tips", "10 silence", "91 toggle tips",
        "97 half-way", "109 countdown", "112 stop", "112 preview 10/1"}},
      {"away mid-preview: the preview and its countdown hold, and go on on return",
       {segment(1, {exercise(10, 2), exercise(11, 30)})},
       {1, 10},
       [](Walkthrough& w) {
         // The 5 s timer is the preview's countdown. It is listened to here so that its own state
         // can be checked beside the timeline.
         auto five = w.f.container.listen<TimerModel>(timerController(5), [](const auto*, const auto&) {});
         w.seconds(5);
         w.setApplicationState(ApplicationState::hidden);
         w.seconds(20);
         // The preview began at second 3, so 2 of its 5 s are gone when the app is hidden at 5.
         // The 20 s away must not reduce the remaining 3.
         EXPECT_EQ(w.f.container.read(timerController(5)), (TimerModel{"0:03", TimerState::paused}));
         w.setApplicationState(ApplicationState::active);
         w.seconds(1);
         EXPECT_EQ(w.f.container.read(timerController(5)), (TimerModel{"0:02", TimerState::started}));
         w.seconds(2);
       },
       false,
       {"0 " + name(10), "0 info 10/1", "2 half-way", "3 stop", "3 preview 11/1", "5 silence",
        "28 info 11/1", "28 " + name(11)}},
      {"restart runs the clock again from the full duration, without the name",
       {segment(1, {exercise(10, 30)})},
       {1, 10},
       [](Walkthrough& w) {
         w.seconds(20);
         // The half-way cue is due a second time because the clock starts over at 20: 20 + 16 =
         // 36, and the end at 20 + 31 = 51.
         w.engine().restartPrescribedExercise();
         w.seconds(31);
       },
       false,
       {"0 " + name(10), "0 info 10/1", "16 half-way", "36 half-way", "48 countdown", "51 stop", "51 preview 10/1"}},
      {"next from an exercise previews the next one; previous goes straight to an exercise",
       {segment(1, {exercise(10, 30), exercise(11, 30)})},
       {1, 10},
       [](Walkthrough& w) {
         w.seconds(2);
         w.engine().setNextPrescribedExercise();
         // Skips the rest of the preview, so both states carry second 2.
         w.engine().showPrescribedExerciseInfo();
         w.seconds(2);
         w.engine().setPreviousPrescribedExercise();
       },
       true,
       {"0 info 10/1", "2 preview 11/1", "2 info 11/1", "4 info 10/1"}},
  };
  for (const auto& c : cases) {
    // A new harness for each case puts the virtual clock back to 0 and leaves no state from the
    // case before.
    Walkthrough w(c.segments);
    w.pick(c.pick.first, c.pick.second);
    w.open();
    c.play(w);
    EXPECT_EQ(c.statesOnly ? statesOf(w.timeline) : w.timeline, c.expected) << c.title;
  }
}

TEST(PrescriptionOverviewControllerTest, LeavingThePageStopsTheClockAndKeepsTheState) {
  Walkthrough w({segment(1, {exercise(10, 30)})});
  w.pick(1, 10);
  w.open();
  w.seconds(5);
  w.close();
  EXPECT_FALSE(w.f.container.exists(prescriptionAudioPlayerController));  // the cue player went with the page
  w.take();
  // Longer than the 31 s the exercise needs to end, so a clock still running would have left lines
  // in the timeline.
  w.seconds(60);
  EXPECT_TRUE(w.take().empty());
  // The expected exercise carries segment 1 because the walkthrough holds copies marked with the
  // segment they came from, not the exercise as the fixture makes it.
  EXPECT_EQ(w.state(), PrescriptionOverviewState::prescribedExerciseInfo(exercise(10, 30).copyWith({.bodySegmentId = 1})));
}

// The screen stays on while the page shows the walkthrough and not a moment after it goes; away
// and back with no page shown, nothing runs.
TEST(PrescriptionOverviewControllerTest, TheScreenStaysOnWhileThePageShowsTheWalkthrough) {
  Walkthrough w({segment(1, {exercise(10, 30)})});
  w.pick(1, 10);
  w.open();
  w.seconds(5);
  w.close();
  w.setApplicationState(ApplicationState::inactive);
  w.seconds(5);
  w.setApplicationState(ApplicationState::active);
  w.seconds(5);
  w.open();
  w.seconds(1);
  // The second hold is at 5 + 5 + 5 = 15, when the page opens again; returning to the active state
  // at 10 must not take the lock.
  EXPECT_EQ(w.screen, (Lines{"0 held", "5 released", "15 held"}));
  EXPECT_EQ(statesOf(w.timeline), (Lines{"0 info 10/1", "15 info 10/1"}));
  // The app went inactive at second 5, after the page had closed, so no silence may be requested
  // then.
  EXPECT_EQ(std::count(w.timeline.begin(), w.timeline.end(), "5 silence"), 0);
}

TEST(PrescriptionOverviewControllerTest, APickNotInTheListIsUnavailableAndTheOperationsDoNothing) {
  // The first pair names a segment that is not in the list, the second an exercise that is not in
  // segment 1.
  for (const auto& pick : {std::pair{9, 10}, std::pair{1, 99}}) {
    Walkthrough w({segment(1, {exercise(10, 30)})});
    w.pick(pick.first, pick.second);
    w.open();
    EXPECT_THROW(w.state(), PrescriptionUnavailable);
    w.engine().setNextPrescribedExercise();
    w.engine().pausePlayPrescribedExercise();
    // Outlasts the 30 s exercise, so a walkthrough started by mistake would show up in the
    // timeline.
    w.seconds(40);
    EXPECT_TRUE(w.timeline.empty());
  }
  // No pick is made at all here, which has to end the same way as a pick that matches nothing.
  Walkthrough nothingPicked({segment(1, {exercise(10, 30)})});
  nothingPicked.open();
  EXPECT_THROW(nothingPicked.state(), PrescriptionUnavailable);
}

}  // namespace
}  // namespace zolt
