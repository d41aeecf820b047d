/*
 * Checks how the session builder's four questions are made, answered and turned into request
 * parameters. The first group calls the controller's static functions on plain values:
 * questionsFrom builds the list, toggled returns a changed copy for a tap, and validity and the
 * two parameter maps are derived from that list. The second group runs the controller in a
 * container with a fake repository, where the attributes load before the equipment and taps reach
 * the validity provider. Question 1, the equipment, is the one with multiple choice, which is why
 * taps pass questionId == 1 as the flag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/workout/domain/buildr_session_input_controller.h"
#include "features/workout/domain/valid_workout_buildr.h"
#include "support/fake_workout_repository.h"
#include "support/module_fixture.h"
#include "workout_test_data.h"

namespace zolt {
namespace {

using namespace workout_test;
using TextMap = BuildrSessionInputController::TextMap;

// The questions the dev-like fixture gives: lengths 10 and 30, equipment 4, 9, 2, two areas, two focuses.
std::vector<WorkoutQuestion> fixtureQuestions() {
  // The equipment ids 4, 9, 2 are not in sorted order, so a result sorted by id would differ from
  // one that keeps the list order.
  return BuildrSessionInputController::questionsFrom(
      TemplateAttributes{{"Mobility", "Strength"}, {10, 30}, {"Full Body", "Core"}},
      {{4, "Yoga Mat"}, {9, "Jump Rope"}, {2, "Band"}});
}

std::vector<WorkoutQuestion> afterTaps(const std::vector<QuestionAnswer>& taps) {
  // The taps are applied one after another, each to the list the previous one returned, so a
  // repeated tap sees the earlier selection.
  auto questions = fixtureQuestions();
  for (const QuestionAnswer& tap : taps)
    questions = BuildrSessionInputController::toggled(questions, tap, tap.questionId == 1);
  return questions;
}

// The flags come in answer order, so {true, false, true} on the equipment question means that ids
// 4 and 2 are selected.
std::vector<bool> selectedFlags(const WorkoutQuestion& q) {
  std::vector<bool> flags;
  for (const auto& a : q.answers) flags.push_back(a.selected);
  return flags;
}

TEST(BuildrQuestions, FourQuestionsBuiltFromAttributesAndEquipment) {
  const auto questions = fixtureQuestions();
  ASSERT_EQ(questions.size(), 4u);
  // Equipment answers keep the ids they were given, while the answers of the other three questions
  // are numbered by position. For the time question the value is the bare number and the
  // description adds the unit.
  const struct {
    const char* type;
    const char* question;
    const char* icon;
    bool multiple;
    std::vector<std::tuple<std::int64_t, std::string, std::string>> answers;  // id, description, value
  } expected[] = {
      {"Time", "Select the length of your session:", "assets/clock_icon.svg", false,
       {{0, "10 min", "10"}, {1, "30 min", "30"}}},
      {"Equipment", "Select the equipment available to you.", "assets/weight_icon.svg", true,
       {{4, "Yoga Mat", "Yoga Mat"}, {9, "Jump Rope", "Jump Rope"}, {2, "Band", "Band"}}},
      {"Body Area", "Choose what area to work on this session:", "assets/icon_body.svg", false,
       {{0, "Full Body", "Full Body"}, {1, "Core", "Core"}}},
      {"Focus", "Choose what area to work on this session:", "assets/type_icon.svg", false,
       {{0, "Mobility", "Mobility"}, {1, "Strength", "Strength"}}},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const WorkoutQuestion& q = questions[i];
    SCOPED_TRACE(q.type);
    // A question's id equals its position in the list, which lets the cases below index the list
    // by it.
    EXPECT_EQ(q.id, static_cast<std::int64_t>(i));
    EXPECT_EQ(q.type, expected[i].type);
    EXPECT_EQ(q.question, expected[i].question);
    EXPECT_EQ(q.icon, expected[i].icon);
    EXPECT_EQ(q.multipleChoice, expected[i].multiple);
    EXPECT_FALSE(q.expanded);
    EXPECT_EQ(q.answersSelected, "");
    ASSERT_EQ(q.answers.size(), expected[i].answers.size());
    for (std::size_t j = 0; j < q.answers.size(); ++j) {
      const auto& [id, description, value] = expected[i].answers[j];
      EXPECT_EQ(q.answers[j], (QuestionAnswer{id, q.id, description, value, false}));
    }
  }
}

// answer(q, id) names an answer by its id, so on the equipment question 4, 9 and 2 stand for
// positions 0, 1 and 2. The joined text follows the list and not the taps: tapping 2 and then 4
// reads Yoga Mat before Band. In the untoggle case the taps 2, 4, 9, 4 leave 9 and 2 selected.
TEST(BuildrQuestions, ToggleRules) {
  const struct {
    const char* name;
    std::vector<QuestionAnswer> taps;
    std::size_t question;
    std::vector<bool> selected;
    const char* answersSelected;
  } cases[] = {
      {"single choice selects", {answer(0, 1)}, 0, {false, true}, "30 min"},
      {"single choice replaces and clears", {answer(0, 1), answer(0, 0)}, 0, {true, false}, "10 min"},
      {"tapping the selected one leaves none", {answer(0, 1), answer(0, 1)}, 0, {false, false}, ""},
      {"multiple toggle independently", {answer(1, 2), answer(1, 4)}, 1, {true, false, true}, "Yoga Mat\nBand"},
      {"multiple untoggle one", {answer(1, 2), answer(1, 4), answer(1, 9), answer(1, 4)}, 1, {false, true, true},
       "Jump Rope\nBand"},
      {"other questions untouched", {answer(2, 1), answer(3, 0)}, 0, {false, false}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto questions = afterTaps(c.taps);
    EXPECT_EQ(selectedFlags(questions[c.question]), c.selected);
    EXPECT_EQ(questions[c.question].answersSelected, c.answersSelected);
  }
  // A tap on one question leaves the others exactly as they were.
  const auto base = fixtureQuestions();
  // toggled returns a new list, so base still holds the untouched questions to compare with.
  const auto tapped = BuildrSessionInputController::toggled(base, answer(2, 1), false);
  EXPECT_EQ(tapped[0], base[0]);
  EXPECT_EQ(tapped[1], base[1]);
  EXPECT_EQ(tapped[3], base[3]);
}

// Validity is a count of selected answers, not a check that each question has one: a length with
// three pieces of equipment makes 4 and is valid, while a length, an area and a focus make 3 and
// are not.
TEST(BuildrQuestions, ValidityCountsAnswersOverAllQuestionsAndTheMapsKeepTheirOrder) {
  const struct {
    const char* name;
    std::vector<QuestionAnswer> taps;
    bool valid;
    TextMap selected;
    TextMap equipment;
  } cases[] = {
      {"nothing", {}, false, {}, {}},
      {"a length and three pieces of equipment",
       {answer(0, 0), answer(1, 9), answer(1, 4), answer(1, 2)},
       true,
       {{"duration", "10"}},
       {{"available_equipment[4]", "4"}, {"available_equipment[9]", "9"}, {"available_equipment[2]", "2"}}},
      {"length, area and focus without equipment",
       {answer(3, 1), answer(2, 0), answer(0, 1)},
       false,
       {{"duration", "30"}, {"area_of_body", "Full Body"}, {"modality", "Strength"}},
       {}},
      {"one of each", {answer(1, 9), answer(3, 0), answer(0, 1), answer(2, 1)}, true,
       {{"duration", "30"}, {"area_of_body", "Core"}, {"modality", "Mobility"}},
       {{"available_equipment[9]", "9"}}},
      {"clearing the length after the rest keeps their count",
       {answer(0, 0), answer(1, 4), answer(1, 9), answer(2, 0), answer(3, 0), answer(0, 0)},
       true,
       {{"area_of_body", "Full Body"}, {"modality", "Mobility"}},
       {{"available_equipment[4]", "4"}, {"available_equipment[9]", "9"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto questions = afterTaps(c.taps);
    // In the last case the second tap on the length removes it again, which leaves two pieces of
    // equipment, an area and a focus: still four.
    EXPECT_EQ(BuildrSessionInputController::isValid(questions), c.valid);
    // selectedOf leaves the equipment out and lists the rest in question order, so taps on focus,
    // area and length come back as duration, area_of_body, modality. The equipment has its own
    // map, with the id in the key and again as the value, in list order: the taps 9, 4, 2 give 4,
    // 9, 2.
    EXPECT_EQ(BuildrSessionInputController::selectedOf(questions), c.selected);
    EXPECT_EQ(BuildrSessionInputController::selectedEquipmentOf(questions), c.equipment);
  }
  // A list without an equipment question must give an empty map and not fail on the lookup.
  EXPECT_TRUE(BuildrSessionInputController::selectedEquipmentOf({}).empty());
}

TEST(BuildrQuestions, ABackendWithNothingToOfferGivesFourEmptyQuestionsNeverValid) {
  // The four questions exist even with no attributes and no equipment, so code that indexes them
  // by position still finds them. With no answers to select, the count stays at zero.
  const auto questions = BuildrSessionInputController::questionsFrom({}, {});
  ASSERT_EQ(questions.size(), 4u);
  for (const auto& q : questions) EXPECT_TRUE(q.answers.empty()) << q.type;
  EXPECT_FALSE(BuildrSessionInputController::isValid(questions));
  EXPECT_FALSE(BuildrSessionInputController::isValid({}));
}

class BuildrSessionInputControllerTest : public ::testing::Test {
 protected:
  BuildrSessionInputControllerTest() { f.configure(R"({"apiKey":"k","userId":"u"})"); }
  // Both subscriptions are kept in members, so the providers stay listened to until a test resets
  // them or ends.
  void open() {
    page = f.container.listen<LoadState<std::vector<WorkoutQuestion>>>(buildrSessionInputController,
                                                                        [](const auto*, const auto&) {});
    valid = f.container.listen<bool>(validWorkoutBuildr, [](const auto*, const auto&) {});
  }
  LoadState<std::vector<WorkoutQuestion>> state() { return f.container.read(buildrSessionInputController); }
  BuildrSessionInputController& controller() { return f.container.notifier(buildrSessionInputController); }

  std::shared_ptr<FakeWorkoutRepository> repository = std::make_shared<FakeWorkoutRepository>();
  // The lambda captures this and reads repository, which is declared first and so is ready
  // whenever the provider is built.
  ModuleFixture f{
      {workoutRepository.overrideWith([this](Ref&) -> std::shared_ptr<IWorkoutRepository> { return repository; })}};
  Subscription page;
  Subscription valid;
};

TEST_F(BuildrSessionInputControllerTest, LoadsAttributesThenEquipmentAndTapsFollowThroughToValidity) {
  serveBuilderAndWorkouts(*repository);
  // Holding both answers lets the test stop between the two loads; without it both calls could be
  // in the journal before the first check.
  repository->attributes.holdAnswers();
  repository->equipment.holdAnswers();
  open();
  EXPECT_EQ(repository->journal, std::vector<std::string>{"attributes"});  // equipment only after the attributes
  // While loading, a tap is dropped and selected() is empty instead of raising. The later
  // comparison with fixtureQuestions() shows that the tap was not kept for after the load.
  controller().toggleAnswer(answer(0, 0), false);                          // nothing to answer yet
  EXPECT_TRUE(controller().selected().empty());
  // release() gives the number of calls it answered. Answering the attributes is what sets off the
  // equipment call, so these two lines cannot be swapped.
  EXPECT_EQ(repository->attributes.release(), 1u);
  EXPECT_EQ(repository->equipment.release(), 1u);
  EXPECT_EQ(repository->journal, (std::vector<std::string>{"attributes", "equipment"}));
  ASSERT_EQ(state().face(), LoadFace::value);
  EXPECT_EQ(*state().value(), fixtureQuestions());

  // These three taps bring the count to 3, one short; the area tap after the loop makes it 4, and
  // the validity provider follows.
  for (const auto& tap : {answer(0, 1), answer(1, 9), answer(1, 4)}) {
    controller().toggleAnswer(tap, tap.questionId == 1);
    EXPECT_FALSE(f.container.read(validWorkoutBuildr));
  }
  controller().toggleAnswer(answer(2, 0), false);
  EXPECT_TRUE(f.container.read(validWorkoutBuildr));
  EXPECT_EQ(controller().selected(), (TextMap{{"duration", "30"}, {"area_of_body", "Full Body"}}));
  EXPECT_EQ(controller().selectedEquipment(),
            (TextMap{{"available_equipment[4]", "4"}, {"available_equipment[9]", "9"}}));
}

// Refused or unreadable attributes or equipment fail in the repository (see its tests and the
// records' tests): here each is a failed call.
TEST_F(BuildrSessionInputControllerTest, AFailedLoadIsAnErrorThatRaisesOnReading) {
  const struct {
    const char* name;
    std::function<void(FakeWorkoutRepository&)> fail;
  } cases[] = {
      {"attributes", [](FakeWorkoutRepository& r) { r.attributes.fails("unreadable attributes"); }},
      {"equipment", [](FakeWorkoutRepository& r) { r.equipment.fails("equipment refused"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The good answers are set up again in each round, and then one of the two calls is made to
    // fail.
    serveBuilderAndWorkouts(*repository);
    c.fail(*repository);
    open();
    EXPECT_EQ(state().face(), LoadFace::error);
    // The failure surfaces where the answers are read, while a tap is ignored and validity reads
    // false.
    EXPECT_THROW(controller().selected(), Exception);
    controller().toggleAnswer(answer(0, 0), false);  // changes nothing, raises nothing
    EXPECT_EQ(state().face(), LoadFace::error);
    EXPECT_FALSE(f.container.read(validWorkoutBuildr));
    // Both listeners go and the scheduler is drained, so nothing of this round is still subscribed
    // when open() runs again.
    page.reset();
    valid.reset();
    f.scheduler.runUntilIdle();
  }
}

}  // namespace
}  // namespace zolt
