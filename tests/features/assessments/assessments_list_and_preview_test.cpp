/*
 * Tests the assessments list, the count of completed entries and the preview of one assessment
 * against a fake repository on virtual time. A test changes the world's data, advances the
 * scheduler by exact milliseconds and then reads the controllers' states and the fake's journal of
 * requests. A full list load takes 20 ms, catalogue first and values after it, and a preview takes
 * 5 ms; the expected states depend on these delays. Controllers live as long as something listens
 * to them, so the tests hold subscriptions in place of screens and drop them to leave.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/assessments/data/assessments_repository.h"
#include "features/assessments/domain/assessment_preview_screen_controller.h"
#include "features/assessments/domain/assessments_list_controller.h"
#include "features/assessments/domain/completed_assesment_count.h"
#include "support/fake_assessments_repository.h"
#include "support/module_fixture.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

// The label follows from the id, so two calls with the same arguments give equal records. Tests
// rely on that when they compare a whole record with a freshly made one.
Assessment assessment(std::int64_t id, std::int64_t order = 0, std::vector<Assessment> subAssessments = {}) {
  Assessment a;
  a.id = id;
  a.label = "Assessment " + std::to_string(id);
  a.subAssessmentOrder = order;
  a.subAssessments = std::move(subAssessments);
  return a;
}

// The record carries no user id. Whose value it is depends on the key in valuesOf under which a
// test files it.
UserAssessmentValue valueFor(std::int64_t assessmentId) {
  UserAssessmentValue v;
  v.assessmentId = assessmentId;
  v.value = "3";
  return v;
}

std::vector<std::int64_t> idsOf(const std::vector<Assessment>& list) {
  std::vector<std::int64_t> ids;
  for (const auto& a : list) ids.push_back(a.id);
  return ids;
}

// The module with user u1 and a catalogue of 1, 2 (a primary with sub-assessments 21, 22, 23
// ordered 2, 1, 3) and 3. The repository answers on virtual time from the world's data: the
// catalogue and the user's values after 10 ms each, one assessment after 5 ms, so a preview can
// arrive while the list is still on its way.
struct AssessmentsWorld {
  AssessmentsWorld() {
    f.configure(R"({"apiKey":"k","userId":"u1"})");
    // Stored as 22, 21, 23 with the orders 2, 1, 3. The first one stored is not the first by
    // order, so a test can tell the two rules apart.
    const Assessment primary = assessment(2, 0, {assessment(22, 2), assessment(21, 1), assessment(23, 3)});
    catalogue = {assessment(1), primary, assessment(3)};
    // Assessment 9 can be fetched but is not in the catalogue, which allows a preview of something
    // the list lacks. An id found in neither, such as 7, makes the fetch throw.
    byId = {{1, assessment(1)}, {2, primary}, {3, assessment(3)}, {9, assessment(9)}};
    // The answers look at the world's members when they are called, so a test may still change the
    // catalogue or the values after the world is built.
    fake->catalogue.answers([this] { return catalogue; });
    fake->assessment.answers([this](std::int64_t id) {
      const auto found = byId.find(id);
      if (found == byId.end()) throw Exception("No assessment " + std::to_string(id));
      return found->second;
    });
    // A user without an entry gets an empty list and not an error, because operator[] creates one.
    fake->values.answers([this](const std::string& userId) { return valuesOf[userId]; });
    fake->catalogue.answerAfter(f.scheduler, 10ms);
    fake->assessment.answerAfter(f.scheduler, 5ms);
    fake->values.answerAfter(f.scheduler, 10ms);
  }
  // Loads still on their way end first: none stays suspended on a scheduler that goes away.
  ~AssessmentsWorld() { f.scheduler.advance(1s); }

  // What the list screen watches: the list and the count.
  void showList() {
    // The callbacks do nothing; the subscriptions matter because they keep the controllers alive
    // and loading. Tests read the state through list() and count().
    listScreen = f.container.listen<LoadState<std::vector<Assessment>>>(assessmentsListController,
                                                                        [](const auto*, const auto&) {});
    countScreen = f.container.listen<int>(completedAssesmentCount, [](const int*, const int&) {});
  }
  LoadState<std::vector<Assessment>> list() { return f.container.read(assessmentsListController); }
  int count() { return f.container.read(completedAssesmentCount); }

  // The caller must hold on to the returned subscription for as long as the preview should live.
  // Each id has a controller of its own, so several previews can be open at once.
  Subscription showPreview(std::int64_t id) {
    return f.container.listen<LoadState<InitialAssessmentsConfirm>>(assessmentPreviewScreenController(id),
                                                                    [](const auto*, const auto&) {});
  }
  LoadState<InitialAssessmentsConfirm> preview(std::int64_t id) {
    return f.container.read(assessmentPreviewScreenController(id));
  }

  // The override reads fake when the repository is built, not here. Since fake is declared after f
  // and does not exist yet at this point, nothing may ask for the repository while f is being
  // constructed.
  ModuleFixture f{
      {assessmentRepository.overrideWith([this](Ref&) -> std::shared_ptr<IAssessmentsRepository> { return fake; })}};
  std::shared_ptr<FakeAssessmentsRepository> fake = std::make_shared<FakeAssessmentsRepository>();
  std::vector<Assessment> catalogue;
  std::map<std::int64_t, Assessment> byId;
  std::map<std::string, std::vector<UserAssessmentValue>> valuesOf;
  // Declared after f and therefore destroyed before it, so the container still exists when the
  // subscriptions end.
  Subscription listScreen;
  Subscription countScreen;
};

// Every test gets a new world through the second base. Tests that run a table of cases build a
// further world per case.
class AssessmentsListTest : public ::testing::Test, public AssessmentsWorld {};

TEST_F(AssessmentsListTest, FetchesCatalogueThenValuesAndMarksOnlyValuesUnderTheirOwnId) {
  catalogue[0].hasUserData = true;  // the backend's own flag does not count
  // Of the four values only 3 marks a listed entry: 21 belongs to a sub-assessment, 99 is not in
  // the catalogue, and the second value for 3 adds nothing. The count is therefore 1, not 2 or 4.
  valuesOf["u1"] = {valueFor(21), valueFor(3), valueFor(3), valueFor(99)};
  showList();
  EXPECT_EQ(list().face(), LoadFace::loading);
  f.scheduler.advance(10ms);
  // The values are requested once the catalogue has arrived, at 10 ms, and not alongside it. Their
  // answer needs another 10 ms.
  EXPECT_EQ(fake->journal, (std::vector<std::string>{"catalogue", "values u1"}));
  f.scheduler.advance(10ms);

  const auto loaded = list();
  ASSERT_TRUE(loaded.value());
  const std::vector<Assessment>& shown = *loaded.value();
  EXPECT_EQ(idsOf(shown), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_FALSE(shown[0].hasUserData);
  EXPECT_FALSE(shown[1].hasUserData) << "a primary assessment is not done through its sub-assessments";
  EXPECT_TRUE(shown[2].hasUserData);
  EXPECT_EQ(shown[1].subAssessments, catalogue[1].subAssessments);
  EXPECT_EQ(count(), 1);
}

// One world goes through all the steps, so their order matters: each starts from the state the
// step before left behind. The list's face, whether it holds a value and the count are checked
// after each step.
TEST_F(AssessmentsListTest, TheCountIsZeroUnlessTheListHoldsASettledValue) {
  valuesOf["u1"] = {valueFor(1), valueFor(3)};
  valuesOf["u2"] = {valueFor(2)};
  showList();
  struct Step {
    const char* what;
    std::function<void()> act;
    LoadFace face;
    bool keepsPreviousList;
    int count;
  };
  // The stale step shows why the face is not enough to go by: it still says value and the old list
  // is there, yet the count is 0 until the refresh settles at 3. After the switch to u2, the old
  // list is kept under a loading face, and the new count is 1 for the single value on assessment
  // 2.
  const Step steps[] = {
      {"first load", [] {}, LoadFace::loading, false, 0},
      {"loaded", [&] { f.scheduler.advance(20ms); }, LoadFace::value, true, 2},
      {"marked stale: the list stays, the count does not",
       [&] {
         valuesOf["u1"] = {valueFor(1), valueFor(2), valueFor(3)};
         f.container.invalidate(assessmentsListController);
       },
       LoadFace::value, true, 0},
      {"refreshed", [&] { f.scheduler.advance(20ms); }, LoadFace::value, true, 3},
      {"another user: loading", [&] { f.configure(R"({"apiKey":"k","userId":"u2"})"); }, LoadFace::loading, true, 0},
      {"another user: loaded", [&] { f.scheduler.advance(20ms); }, LoadFace::value, true, 1},
      {"a failed refresh keeps the list but counts nothing",
       [&] {
         // The catalogue still answers in this refresh; the second fetch is the one that fails.
         fake->values.fails("values down");
         f.container.invalidate(assessmentsListController);
         f.scheduler.advance(20ms);
       },
       LoadFace::error, true, 0},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(list().face(), step.face) << step.what;
    EXPECT_EQ(list().value().has_value(), step.keepsPreviousList) << step.what;
    EXPECT_EQ(count(), step.count) << step.what;
  }
  EXPECT_EQ(list().errorText(), "Exception: values down");
}

// Checks the counting function on hand-made states, without container or scheduler. The list has
// two marked entries out of three.
TEST(CompletedAssesmentCountTest, CountsOnlyWhileTheListHoldsASettledValue) {
  std::vector<Assessment> list = {assessment(1), assessment(2), assessment(3)};
  list[0].hasUserData = list[2].hasUserData = true;
  using State = LoadState<std::vector<Assessment>>;
  const State loaded = State::data(list);
  const auto error = std::make_exception_ptr(Exception("down"));
  // Three of these states are made from loaded, so counting whatever list is at hand would give 2
  // for them. The expected answer is 0 for all five.
  const std::pair<const char*, State> cases[] = {
      {"first load", State::loading()},
      {"marked stale", loaded.asLoading(true, false)},
      {"reloading for another user", loaded.asLoading(false, true)},
      {"failed after a value", loaded.withError(error)},
      {"failed", State::failure(error)},
  };
  EXPECT_EQ(completedAssesmentCountOf(loaded), 2);
  for (const auto& [what, state] : cases) EXPECT_EQ(completedAssesmentCountOf(state), 0) << what;
}

TEST_F(AssessmentsListTest, EitherFetchFailingMakesTheListAnError) {
  const std::function<void(FakeAssessmentsRepository&)> failures[] = {
      [](FakeAssessmentsRepository& r) { r.catalogue.fails("down"); },
      [](FakeAssessmentsRepository& r) { r.values.fails("down"); },
  };
  for (const auto& fail : failures) {
    // A world for each failure, so that the fetch made to fail in one round does not affect the
    // other.
    AssessmentsWorld w;
    fail(*w.fake);
    w.showList();
    w.f.scheduler.advance(20ms);
    EXPECT_EQ(w.list().face(), LoadFace::error);
    EXPECT_EQ(w.list().errorText(), "Exception: down");
    EXPECT_EQ(w.count(), 0);
  }
}

// The first catalogue request would be answered at 10 ms, but the user changes at 5 ms. A second
// request goes out, its values follow, and the journal has no "values u1": the old load stopped
// without using its answer. The 40 ms leave room for the new load's 20 ms.
TEST_F(AssessmentsListTest, AChangeOfUserMidLoadDropsTheOldLoadBeforeItFetchesValues) {
  valuesOf["u2"] = {valueFor(1)};
  showList();
  f.scheduler.advance(5ms);
  f.configure(R"({"apiKey":"k","userId":"u2"})");
  f.scheduler.advance(40ms);
  EXPECT_EQ(fake->journal, (std::vector<std::string>{"catalogue", "catalogue", "values u2"}));
  ASSERT_TRUE(list().value());
  EXPECT_TRUE((*list().value())[0].hasUserData);
  EXPECT_EQ(count(), 1);
}

TEST_F(AssessmentsListTest, LeavingTheListMidLoadDisposesItSafely) {
  showList();
  f.scheduler.advance(5ms);
  // Both subscriptions are dropped while the catalogue is still on its way. Running the scheduler
  // until idle then lets the container dispose of the controller.
  listScreen.reset();
  countScreen.reset();
  f.scheduler.runUntilIdle();
  EXPECT_FALSE(f.container.exists(assessmentsListController));
  // Goes past the moment the catalogue would have been answered. The journal still has one entry,
  // so the abandoned load did not go on to ask for values.
  f.scheduler.advance(100ms);
  EXPECT_EQ(fake->journal, (std::vector<std::string>{"catalogue"}));

  showList();  // a fresh load on the next visit
  f.scheduler.advance(20ms);
  EXPECT_EQ(list().face(), LoadFace::value);
}

TEST_F(AssessmentsListTest, ThePreviewScoresTheFirstSubAssessmentByOrderUnderItsPrimary) {
  auto primaryScreen = showPreview(2);
  auto plainScreen = showPreview(3);
  EXPECT_EQ(preview(2).face(), LoadFace::loading);
  f.scheduler.advance(5ms);

  ASSERT_TRUE(preview(2).value()) << preview(2).errorText();
  // Sub-assessment 21 has order 1 and is picked although 22 is stored before it. The primary is
  // handed over whole beside it. Assessment 3 has no sub-assessments, so it is scored itself and
  // has no primary.
  EXPECT_EQ(preview(2).value()->assessment, assessment(21, 1));
  EXPECT_EQ(preview(2).value()->primaryAssessment, byId.at(2));
  ASSERT_TRUE(preview(3).value()) << preview(3).errorText();
  EXPECT_EQ(preview(3).value()->assessment, byId.at(3));
  EXPECT_EQ(preview(3).value()->primaryAssessment, std::nullopt);
}

// The list is taken as it stands when the assessment arrives, whatever it is doing.
TEST_F(AssessmentsListTest, ThePreviewTakesTheNextAssessmentFromTheListAsItStands) {
  const auto loaded = [](AssessmentsWorld& w) {
    w.showList();
    w.f.scheduler.advance(20ms);
  };
  // An empty error means the preview must succeed and next is compared. With an error text, next
  // is not looked at.
  struct Case {
    const char* what;
    std::function<void(AssessmentsWorld&)> setUp;
    std::int64_t opened;
    std::optional<std::int64_t> next;
    std::string error;
  };
  // In the stale case the catalogue is emptied before the reload starts, so an expected 2 can only
  // come from the old list. A failed reload behaves the same way because a value is still held. A
  // list that failed on its first load has nothing to fall back on, and its error becomes the
  // preview's.
  const Case cases[] = {
      {"the entry after the opened one", loaded, 1, 2, ""},
      {"the last entry has none", loaded, 3, std::nullopt, ""},
      {"one not in the list: the first entry", loaded, 9, 1, ""},
      {"an empty list has none",
       [&](AssessmentsWorld& w) {
         w.catalogue.clear();
         loaded(w);
       },
       1, std::nullopt, ""},
      {"a list never shown has none", [](AssessmentsWorld&) {}, 1, std::nullopt, ""},
      {"a list still loading has none", [](AssessmentsWorld& w) { w.showList(); }, 1, std::nullopt, ""},
      {"a list marked stale keeps its last value",
       [&](AssessmentsWorld& w) {
         loaded(w);
         w.catalogue.clear();
         w.f.container.invalidate(assessmentsListController);
       },
       1, 2, ""},
      {"a list reloading for another user keeps its last value",
       [&](AssessmentsWorld& w) {
         loaded(w);
         w.f.configure(R"({"apiKey":"k","userId":"u2"})");
       },
       1, 2, ""},
      {"a list whose reload failed keeps its last value",
       [&](AssessmentsWorld& w) {
         loaded(w);
         w.fake->catalogue.fails("list down");
         w.f.container.invalidate(assessmentsListController);
         w.f.scheduler.advance(20ms);
       },
       1, 2, ""},
      {"a list that failed without a value fails the preview",
       [&](AssessmentsWorld& w) {
         w.fake->catalogue.fails("list down");
         loaded(w);
       },
       1, std::nullopt, "Exception: list down"},
      {"an assessment that cannot be fetched", loaded, 7, std::nullopt, "Exception: No assessment 7"},
  };
  for (const auto& c : cases) {
    AssessmentsWorld w;
    c.setUp(w);
    // Remembered before the preview opens, to be compared afterwards. The list is asked for its
    // face only if its controller exists, since one case needs it to stay absent.
    const LoadFace listFace = w.f.container.exists(assessmentsListController) ? w.list().face() : LoadFace::loading;
    auto screen = w.showPreview(c.opened);
    // Exactly the time one assessment takes. A list load started in the setup without advancing
    // needs at least 10 ms, so it is still under way when the preview settles.
    w.f.scheduler.advance(5ms);
    const auto shown = w.preview(c.opened);
    if (!c.error.empty()) {
      EXPECT_EQ(shown.face(), LoadFace::error) << c.what;
      EXPECT_EQ(shown.errorText(), c.error) << c.what;
      continue;
    }
    ASSERT_TRUE(shown.value()) << c.what << ": " << shown.errorText();
    const auto& next = shown.value()->nextAssessment;
    // Reduced to ids, so that "no next assessment" and a wrong one are compared in the same way.
    EXPECT_EQ(next ? std::optional<std::int64_t>(next->id) : std::nullopt, c.next) << c.what;
    if (w.f.container.exists(assessmentsListController)) {
      EXPECT_EQ(w.list().face(), listFace) << c.what << ": the preview does not wait for the list";
    }
  }
}

TEST_F(AssessmentsListTest, APreviewNeitherLoadsNorFollowsTheList) {
  auto screen = showPreview(1);
  f.scheduler.advance(5ms);
  // Opening a preview on its own must not bring the list into being, and it then has no next
  // assessment.
  EXPECT_FALSE(f.container.exists(assessmentsListController));
  EXPECT_EQ(preview(1).value()->nextAssessment, std::nullopt);

  showList();
  f.scheduler.advance(20ms);
  // The list now holds an entry after 1, yet the preview keeps what it found on arrival. The
  // journal has a single "assessment 1", so the preview was not loaded again either.
  EXPECT_EQ(preview(1).value()->nextAssessment, std::nullopt);
  EXPECT_EQ(fake->journal, (std::vector<std::string>{"assessment 1", "catalogue", "values u1"}));
}

TEST_F(AssessmentsListTest, LeavingThePreviewMidLoadDisposesItSafely) {
  showList();
  auto screen = showPreview(2);
  f.scheduler.advance(2ms);
  // Left at 2 ms, before the answer due at 5 ms. The list started at the same time and must still
  // finish its own load.
  screen.reset();
  f.scheduler.runUntilIdle();
  EXPECT_FALSE(f.container.exists(assessmentPreviewScreenController(2)));
  f.scheduler.advance(100ms);
  EXPECT_EQ(list().face(), LoadFace::value);

  screen = showPreview(2);  // opened anew: loaded anew
  f.scheduler.advance(5ms);
  // This time the list has settled before the preview arrives, so the entry after 2 is found.
  EXPECT_EQ(preview(2).value()->nextAssessment, assessment(3));
  // The list's request for values came after the first preview's request, so finding "assessment
  // 2" last shows that a second request was made.
  EXPECT_EQ(fake->journal.back(), "assessment 2");
}

}  // namespace
}  // namespace zolt
