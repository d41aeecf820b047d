/*
 * Drives the confirm screen's page model through picking, confirming, submitting and leaving, and
 * checks the texts, dialogs and routes that result. ConfirmScreen builds a module on a fake
 * backend, pushes the confirm route with its argument, and attaches the model only when open() is
 * called, so a test can alter replies or state beforehand. Picks go in through the controller that
 * the container keeps for the assessment, and the model reflects its state. Submissions finish
 * when the scheduler is drained. The dialog's buttons act on the navigator, whose stack the tests
 * then read.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QVariant>

#include "ui/module_context.h"
#include "app/exit_sdk.h"
#include "ui/navigator.h"
#include "features/assessments/domain/assessment_confirm_controller.h"
#include "features/assessments/presentation/assessment_confirm_page_model.h"
#include "navigation/route_table.h"
#include "persistence/usage_data_manager.h"
#include "support/backend_fixture.h"

namespace zolt {
namespace {

using Dialog = AssessmentConfirmPageModel::Dialog;
using Input = AssessmentConfirmPageModel::Input;

const std::string submitUrl = "http://backend/api/v1/assessment_values";
const std::string accepted = R"({"success":true,"result":null})";

// Builds the texts from the id, so an expected string names its source: id 5 gives "Question 5?",
// "Directions 5" and "Test 5".
Assessment assessment(std::int64_t id, std::int64_t order = 0) {
  Assessment a;
  a.id = id;
  a.label = "Test " + std::to_string(id);
  a.description = "Description " + std::to_string(id);
  a.assessmentQuestion = "Question " + std::to_string(id) + "?";
  a.answeringDirections = "Directions " + std::to_string(id);
  a.assessmentType = "Multiple Choice";
  a.subAssessmentOrder = order;
  return a;
}

AvailableAssessmentValue pick(const std::string& value) {
  AvailableAssessmentValue v;
  v.id = 7;
  v.value = value;
  return v;
}

// Sub-assessments stored in the order 2, 1, 3, as a backend may send them.
const Assessment second = assessment(32, 2);
const Assessment first = assessment(31, 1);
const Assessment third = assessment(33, 3);
// Copies the three sub-assessments, so it has to be defined below them: within one file, such
// constants are initialized in the order they are written.
const Assessment primary = [] {
  Assessment p = assessment(3);
  p.subAssessments = {second, first, third};
  return p;
}();
const Assessment oneSided = assessment(5);
const Assessment bilateral = assessment(6).copyWith({.isBilateral = true});
const Assessment following = assessment(9);

// The module for user u1, started on the list (or on one assessment), with the confirm screen
// pushed over its preview the way the preview pushes it.
struct ConfirmScreen {
  // The argument's id goes into the launch JSON while f is being built, before the body moves the
  // argument away. Started on "assessments", the stack becomes list, preview, confirm, three
  // pages; started on "assessment", the module is already on the preview, so only the confirm page
  // is pushed.
  explicit ConfirmScreen(InitialAssessmentsConfirm argument, const std::string& startingPage = "assessments")
      : f(R"({"apiKey":"k","userId":"u1","apiBaseUrl":"http://backend","startingPage":")" + startingPage +
          R"(","assessmentId":)" + std::to_string(argument.assessment.id) + "}") {
    f.reply("POST", submitUrl, 200, accepted);
    f.reply("GET", "http://backend/api/v1/assessments", 200, R"({"success":true,"result":[]})");
    f.reply("GET", "http://backend/api/v1/assessment_values?user_id=u1", 200, R"({"success":true,"result":[]})");
    if (startingPage == "assessments") navigator.push(assessmentRouteLocation(argument.assessment.id), {});
    navigator.push(routes::assessmentConfirm, std::move(argument));
  }
  // The model gets only the context; its argument is the one left on the pushed route.
  AssessmentConfirmPageModel& open() {
    model.attach(context);
    return model;
  }
  // Looked up by the model's assessment, so call open() first.
  AssessmentConfirmController& controller() {
    return f.container.notifier(assessmentConfirmController(model.assessment()));
  }
  // The pick comes first because confirm is disabled without one; draining the scheduler then lets
  // the submission and its reply run through.
  void scoreAndConfirm(const std::string& value) {
    controller().setAssessmentValue(pick(value));
    model.confirm();
    f.scheduler.runUntilIdle();
  }

  // Declared first because the navigator and the context refer to its container; destruction runs
  // the other way, so the model goes before what it is attached to.
  BackendFixture f;
  Navigator navigator{f.container, [this] { exitSDK(f.container); }};
  ModuleContext context{f.container, nullptr, &navigator};
  AssessmentConfirmPageModel model;
};

TEST(AssessmentConfirmPageModelTest, DerivesTheTextsPositionAndTheCompleteDialogsButtons) {
  struct Case {
    const char* what;
    InitialAssessmentsConfirm argument;
    std::string startingPage;
    QString question, directions;
    int index;
    bool hasNext;
    QString primary, secondary;
  };
  const Assessment bare = oneSided.copyWith({.assessmentQuestion = "", .answeringDirections = ""});
  // Position follows subAssessmentOrder, not storage: id 31 is stored second but has order 1, so
  // its index is 0, and id 33 at index 2 has no next. The primary button's text is empty when
  // neither a next sub-assessment nor a following assessment exists.
  const Case cases[] = {
      {"one assessment, another after it", {oneSided, std::nullopt, following}, "assessments", "Question 5?",
       "Directions 5", 0, false, "Do another assessment", "SEE ALL"},
      {"no question or directions: label and description", {bare, std::nullopt, std::nullopt}, "assessments",
       "Test 5", "Description 5", 0, false, "", "SEE ALL"},
      {"the first sub-assessment by order", {first, primary, following}, "assessments", "Question 31?",
       "Directions 31", 0, true, "Next assessment", "SEE ALL"},
      {"the middle one", {second, primary, std::nullopt}, "assessments", "Question 32?", "Directions 32", 1, true,
       "Next assessment", "SEE ALL"},
      {"the last one, another after it", {third, primary, following}, "assessments", "Question 33?", "Directions 33",
       2, false, "Do another assessment", "SEE ALL"},
      {"the last one, nothing after it", {third, primary, std::nullopt}, "assessments", "Question 33?",
       "Directions 33", 2, false, "", "SEE ALL"},
      {"opened on one assessment", {oneSided, std::nullopt, std::nullopt}, "assessment", "Question 5?",
       "Directions 5", 0, false, "", "GO BACK"},
  };
  for (const auto& c : cases) {
    ConfirmScreen screen(c.argument, c.startingPage);
    const auto& model = screen.open();
    EXPECT_EQ(model.question(), c.question) << c.what;
    EXPECT_EQ(model.directions(), c.directions) << c.what;
    EXPECT_EQ(model.index(), c.index) << c.what;
    EXPECT_EQ(model.hasNext(), c.hasNext) << c.what;
    EXPECT_EQ(model.primaryButtonText(), c.primary) << c.what;
    EXPECT_EQ(model.secondaryButtonText(), c.secondary) << c.what;
    EXPECT_EQ(model.sideWord(), "Left") << c.what;
    EXPECT_FALSE(model.confirmEnabled()) << c.what << ": nothing picked yet";
  }
}

TEST(AssessmentConfirmPageModelTest, ThePickedInputFollowsTheExactType) {
  // Matching is case-sensitive: "Drop-down" is known, while "drop-down" falls through to
  // Undefined, as do the empty string and "Range Text".
  const std::pair<const char*, Input> cases[] = {
      {"Drop-down", Input::DropDown},       {"Video-Slider", Input::Slider},
      {"Multiple Choice", Input::MultipleChoice}, {"Discrete slider", Input::DiscreteSlider},
      {"drop-down", Input::Undefined},      {"", Input::Undefined},
      {"Range Text", Input::Undefined},
  };
  for (const auto& [type, input] : cases) EXPECT_EQ(AssessmentConfirmPageModel::inputFor(type), input) << type;
}

TEST(AssessmentConfirmPageModelTest, BilateralSwitchesSidesAndGoBackStartsTheLeftSideAgain) {
  ConfirmScreen screen({bilateral, std::nullopt, std::nullopt});
  auto& model = screen.open();
  EXPECT_EQ(model.question(), "Question 6? Left Side");
  model.setProperty("highlightColor", QColor(0x12, 0x34, 0x56));
  // The hex digits are the red, green and blue set above; the side word alone is coloured, with
  // its leading space inside the tag.
  EXPECT_EQ(model.questionRichText(), "Question 6?<font color=\"#123456\"> Left</font> Side");

  screen.controller().setAssessmentValue(pick("2"));
  EXPECT_TRUE(model.confirmEnabled());
  // Confirming the left side just switches sides, so no scheduler run is needed before the dialog
  // shows.
  model.confirm();
  EXPECT_EQ(model.dialog(), Dialog::SwitchSides);
  EXPECT_EQ(model.sideWord(), "Right");
  EXPECT_EQ(model.question(), "Question 6? Right Side");

  // Going back drops the left value as well, so it has to be picked again before confirm is
  // enabled.
  model.goBack();
  EXPECT_EQ(model.dialog(), Dialog::None);
  EXPECT_EQ(model.sideWord(), "Left");
  EXPECT_FALSE(model.confirmEnabled());

  screen.scoreAndConfirm("2");
  model.goAhead();
  EXPECT_EQ(model.dialog(), Dialog::None);
  screen.scoreAndConfirm("3");
  EXPECT_EQ(model.dialog(), Dialog::Complete);
  EXPECT_EQ(screen.f.http->requests().back().body.value_or(""),
            R"([{"user_id":"u1","assessment_values":{"6":{"left_value":"2","right_value":"3"}}}])");
}

TEST(AssessmentConfirmPageModelTest, WhileSubmittingConfirmIsOffThenCompleteOpens) {
  ConfirmScreen screen({oneSided, std::nullopt, following});
  // Takes the place of the immediate reply set up by the constructor; holding the answer back
  // leaves time to look at the model mid-submission.
  screen.f.reply("POST", submitUrl, 200, accepted, FakeHttpTransport::Delivery::whenReleased);
  auto& model = screen.open();
  screen.controller().setAssessmentValue(pick("1"));
  model.confirm();
  EXPECT_TRUE(model.submitting());
  EXPECT_FALSE(model.confirmEnabled());
  EXPECT_EQ(model.dialog(), Dialog::None);
  screen.controller().setAssessmentValue(pick("2"));
  EXPECT_FALSE(model.confirmEnabled()) << "no second submission while one runs";

  // One held reply is released, which shows that a single request was in flight; the scheduler run
  // then carries the result to the model.
  ASSERT_EQ(screen.f.http->release(), 1u);
  screen.f.scheduler.runUntilIdle();
  EXPECT_FALSE(model.submitting());
  EXPECT_EQ(model.dialog(), Dialog::Complete);
}

TEST(AssessmentConfirmPageModelTest, AFailedSubmissionOpensErrorWithTheValuesCleared) {
  ConfirmScreen screen({oneSided, std::nullopt, following});
  // HTTP status 200 with success false still counts as a failure.
  screen.f.reply("POST", submitUrl, 200, R"({"success":false,"error_message":"Refused"})");
  auto& model = screen.open();
  screen.scoreAndConfirm("1");
  EXPECT_EQ(model.dialog(), Dialog::Error);
  EXPECT_EQ(model.errorText(), "Exception: Exception: Refused");
  EXPECT_EQ(model.sideWord(), "Left");
  EXPECT_FALSE(model.confirmEnabled());
  // The counter has risen although the backend refused the submission.
  EXPECT_EQ(screen.f.container.read(usageDataManager).assessmentsSubmitted, 1);
  model.closeError();
  EXPECT_EQ(model.dialog(), Dialog::None);
}

TEST(AssessmentConfirmPageModelTest, TheStateFoundOnOpeningOpensNoDialog) {
  ConfirmScreen screen({bilateral, std::nullopt, std::nullopt});
  // Left side confirmed on an earlier visit, then the screen was left.
  screen.f.container.notifier(assessmentConfirmController(bilateral)).setAssessmentValue(pick("2"));
  // Runs before open(), so the model isn't attached when the side changes. Once attached, it shows
  // the state it finds, here the right side, without opening the dialog that belongs to the
  // change.
  screen.f.container.notifier(assessmentConfirmController(bilateral)).confirm();
  auto& model = screen.open();
  EXPECT_EQ(model.dialog(), Dialog::None);
  EXPECT_EQ(model.sideWord(), "Right");
}

TEST(AssessmentConfirmPageModelTest, CompleteLeadsOnAsItsButtonsSay) {
  {  // "Next assessment": a fresh confirm screen for the next sub-assessment by order.
    ConfirmScreen screen({first, primary, following});
    auto& model = screen.open();
    screen.scoreAndConfirm("1");
    model.primaryAction();
    const RoutePage& top = screen.navigator.router().top();
    EXPECT_EQ(top.location, routes::assessmentConfirm);
    EXPECT_EQ(screen.navigator.router().stack().size(), 3u) << "replaced, not pushed";
    // The pointer form yields null for another type, so this check keeps the value form below from
    // throwing.
    ASSERT_NE(std::any_cast<InitialAssessmentsConfirm>(&top.extra), nullptr);
    EXPECT_EQ(std::any_cast<InitialAssessmentsConfirm>(top.extra),
              (InitialAssessmentsConfirm{second, primary, following}));
  }
  {  // "Do another assessment": the next entry's preview in place of this screen.
    ConfirmScreen screen({oneSided, std::nullopt, following});
    auto& model = screen.open();
    screen.scoreAndConfirm("1");
    model.primaryAction();
    EXPECT_EQ(model.dialog(), Dialog::None);
    EXPECT_EQ(screen.navigator.router().currentLocation(), "/assessment/9");
    // List, preview of 5, preview of 9: the new preview took the confirm page's slot.
    EXPECT_EQ(screen.navigator.router().stack().size(), 3u);
  }
  {  // "SEE ALL": back to the list.
    ConfirmScreen screen({oneSided, std::nullopt, following});
    auto& model = screen.open();
    screen.scoreAndConfirm("1");
    model.secondaryAction();
    EXPECT_EQ(screen.navigator.router().currentLocation(), routes::assessments);
    EXPECT_EQ(screen.f.platform->closeRequests, 0);
  }
  {  // "GO BACK" when opened on this assessment: the report goes out and the module closes.
    ConfirmScreen screen({oneSided, std::nullopt, std::nullopt}, "assessment");
    auto& model = screen.open();
    screen.scoreAndConfirm("1");
    // The module was opened on this assessment, so there is no list to return to: the confirm page
    // gives way to the preview and the module closes. Draining the scheduler lets the report and
    // the close request go out.
    model.secondaryAction();
    screen.f.scheduler.runUntilIdle();
    EXPECT_EQ(screen.navigator.router().currentLocation(), "/assessment/5");
    EXPECT_EQ(screen.f.platform->closeRequests, 1);
    ASSERT_FALSE(screen.f.channel->sent.empty());
    EXPECT_EQ(screen.f.channel->sent.back().first, "receiveResult");
    // Compared as one JSON text made of two adjacent literals, so key order matters. The single
    // confirmed score accounts for assessmentsSubmitted being 1.
    EXPECT_EQ(screen.f.channel->sent.back().second.asString(),
              R"({"assessmentsStarted":0,"assessmentsSubmitted":1,"exercisesViewed":0,"workoutsStarted":0,)"
              R"("workoutsCompleted":0})");
  }
}

}  // namespace
}  // namespace zolt
