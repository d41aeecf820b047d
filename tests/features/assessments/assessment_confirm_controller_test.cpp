/*
 * Drives the confirm controller through a fake HTTP transport and checks its state, the bodies it
 * posts, the refetch of the list and the submission count. A picked value moves to the left side
 * on confirm; a one-sided assessment is then submitted at once, while a bilateral one waits for a
 * second pick and confirm. Replies arrive immediately or are held until `release()`, which is how
 * the tests look at the state in between. Tests about the list open a listener on it first and run
 * the scheduler until idle before reading the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/assessments/domain/assessment_confirm_controller.h"
#include "features/assessments/domain/assessments_list_controller.h"
#include "features/assessments/domain/completed_assesment_count.h"
#include "persistence/usage_data_manager.h"
#include "services/http_client.h"
#include "support/backend_fixture.h"
#include "support/fake_http_transport.h"

namespace zolt {
namespace {

const std::string listUrl = "http://backend/api/v1/assessments";
// Reading the values and submitting one share a path; the user query and the method tell the two
// requests apart.
const std::string valuesUrl = "http://backend/api/v1/assessment_values?user_id=u1";
const std::string submitUrl = "http://backend/api/v1/assessment_values";
// The result is null, yet the state after a submission holds true: success comes from the envelope
// and not from its result.
const std::string submitted = R"({"success":true,"result":null})";

// The label follows from the flag and the other fields keep their defaults, so two calls with the
// same arguments give equal records. The shared-instance test depends on that.
Assessment scored(std::int64_t id, bool isBilateral) {
  Assessment a;
  a.id = id;
  a.label = isBilateral ? "Lunge" : "Squat";
  a.isBilateral = isBilateral;
  return a;
}

// Everything but the given value is fixed or derived from it, so a newly made pick equals an
// earlier one with the same value and can be used directly in expectations.
AvailableAssessmentValue pick(const std::string& value) {
  AvailableAssessmentValue v = AvailableAssessmentValue{};
  v.id = 100;
  v.description = "Value " + value;
  v.value = value;
  return v;
}

const Assessment squat = scored(12, false);
const Assessment lunge = scored(13, true);

// The module for user u1 against a backend whose list and values are empty until a test says
// otherwise, and which takes every submission.
struct ConfirmWorld {
  // The member `f` is already built when this body runs, so the replies are in place before a test
  // sends its first request.
  ConfirmWorld() {
    reply("GET", listUrl, envelope("[]"));
    reply("GET", valuesUrl, envelope("[]"));
    reply("POST", submitUrl, submitted);
  }

  // Tests call this again for a method and URL that already have a reply, and count on the newer
  // one being used from then on.
  void reply(const std::string& method, const std::string& url, const std::string& body,
             FakeHttpTransport::Delivery delivery = FakeHttpTransport::Delivery::now) {
    f.reply(method, url, 200, body, delivery);
  }
  // Bodies come in the order the requests were made. A request without a body adds an empty
  // string, so the size is also the number of requests, which the GET checks use.
  std::vector<std::string> sent(const std::string& method, const std::string& url) const {
    std::vector<std::string> bodies;
    for (const auto& r : f.http->requests())
      if (r.method == method && r.url == url) bodies.push_back(r.body.value_or(""));
    return bodies;
  }
  // The assessment is the key: its value, not its address, decides which controller comes back.
  AssessmentConfirmController& controller(const Assessment& a) {
    return f.container.notifier(assessmentConfirmController(a));
  }
  // Returns a copy, so a state taken before a reply is released still shows the earlier moment
  // afterwards.
  AssessmentConfirmState state(const Assessment& a) { return f.container.read(assessmentConfirmController(a)); }
  int submissionsCounted() { return f.container.read(usageDataManager).assessmentsSubmitted; }

  BackendFixture f{R"({"apiKey":"k","userId":"u1","apiBaseUrl":"http://backend"})"};
};

// The set-up lives in a base struct of its own so that the table test can also create a separate
// world for each case.
class AssessmentConfirmControllerTest : public ::testing::Test, public ConfirmWorld {};

TEST_F(AssessmentConfirmControllerTest, StartsWithNothingPickedAndAPickChangesOnlyThePick) {
  // The last three fields are the current, left and right values, in that order. The initial
  // outcome is data(false) and not loading, since nothing has been submitted.
  const AssessmentConfirmState initial{LoadState<bool>::data(false), squat, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(state(squat), initial);
  controller(squat).setAssessmentValue(pick("3"));
  EXPECT_EQ(state(squat), initial.copyWith({.currentAvailableAssessmentValue = pick("3")}));
  controller(squat).setAssessmentValue(std::nullopt);
  EXPECT_EQ(state(squat), initial);
}

TEST_F(AssessmentConfirmControllerTest, OneSidedConfirmSubmitsThePickThenClearsTheValues) {
  // Holds the reply so that the loading state can be seen; with immediate delivery the submission
  // would be over when `confirm()` returns.
  reply("POST", submitUrl, submitted, FakeHttpTransport::Delivery::whenReleased);
  controller(squat).setAssessmentValue(pick("3"));
  controller(squat).confirm();

  const AssessmentConfirmState waiting = state(squat);
  EXPECT_TRUE(waiting.value.isLoading());
  // The pick has already moved from current to left while the request is under way.
  EXPECT_EQ(waiting.leftAvailableAssessmentValue, pick("3"));
  EXPECT_EQ(waiting.currentAvailableAssessmentValue, std::nullopt);
  EXPECT_EQ(waiting.rightAvailableAssessmentValue, std::nullopt);
  // A one-sided value is sent as a plain string under the assessment's id; compare the left and
  // right object in the bilateral test.
  EXPECT_EQ(sent("POST", submitUrl),
            (std::vector<std::string>{R"([{"user_id":"u1","assessment_values":{"12":"3"}}])"}));
  // The count waits for the reply: 0 while the request is held, 1 after its release.
  EXPECT_EQ(submissionsCounted(), 0);

  // `release()` returns how many held replies it delivered, so this also proves that exactly one
  // was waiting.
  ASSERT_EQ(f.http->release(), 1u);
  EXPECT_EQ(state(squat),
            (AssessmentConfirmState{LoadState<bool>::data(true), squat, std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_EQ(submissionsCounted(), 1);
}

TEST_F(AssessmentConfirmControllerTest, BilateralConfirmsLeftThenRightAndSubmitsBoth) {
  controller(lunge).setAssessmentValue(pick("0.4"));
  controller(lunge).confirm();
  // The first confirm only stores 0.4 as the left value and empties the pick. The outcome stays
  // data(false) and nothing is posted yet.
  EXPECT_EQ(state(lunge),
            (AssessmentConfirmState{LoadState<bool>::data(false), lunge, std::nullopt, pick("0.4"), std::nullopt}));
  EXPECT_TRUE(sent("POST", submitUrl).empty());

  controller(lunge).setAssessmentValue(pick("0.6"));
  controller(lunge).confirm();
  // Confirm order decides the sides: 0.4 came first and is the left value, 0.6 came second and is
  // the right one.
  EXPECT_EQ(sent("POST", submitUrl),
            (std::vector<std::string>{
                R"([{"user_id":"u1","assessment_values":{"13":{"left_value":"0.4","right_value":"0.6"}}}])"}));
  EXPECT_EQ(state(lunge),
            (AssessmentConfirmState{LoadState<bool>::data(true), lunge, std::nullopt, std::nullopt, std::nullopt}));
}

TEST_F(AssessmentConfirmControllerTest, ResetAfterTheFirstSideKeepsTheOutcomeAndStartsTheLeftSideAgain) {
  // The first pass stores 0.1 as left, the second submits it with 0.2 as right. That leaves
  // data(true) and empty values.
  for (const char* value : {"0.1", "0.2"}) {  // a first submission, so there is an outcome to keep
    controller(lunge).setAssessmentValue(pick(value));
    controller(lunge).confirm();
  }
  controller(lunge).setAssessmentValue(pick("0.4"));
  controller(lunge).confirm();
  // Drops the stored left value 0.4 but not the data(true) of the earlier submission.
  controller(lunge).resetValues();
  EXPECT_EQ(state(lunge),
            (AssessmentConfirmState{LoadState<bool>::data(true), lunge, std::nullopt, std::nullopt, std::nullopt}));

  controller(lunge).setAssessmentValue(pick("0.5"));
  controller(lunge).confirm();
  // If the reset had left 0.4 in place, this confirm would have completed the pair and posted
  // again. Instead 0.5 is a new left value, and the one request is still that of the loop.
  EXPECT_EQ(state(lunge).leftAvailableAssessmentValue, pick("0.5"));
  EXPECT_EQ(state(lunge).rightAvailableAssessmentValue, std::nullopt);
  EXPECT_EQ(sent("POST", submitUrl).size(), 1u);
}

TEST_F(AssessmentConfirmControllerTest, EqualAssessmentsShareOneInstanceThatOutlivesItsScreens) {
  {
    // The listener lives only to the end of this block, like a screen being closed. Running the
    // scheduler afterwards gives any pending clean-up its chance before the state is read again.
    auto screen =
        f.container.listen<AssessmentConfirmState>(assessmentConfirmController(squat), [](const auto*, const auto&) {});
    controller(squat).setAssessmentValue(pick("3"));
  }
  f.scheduler.runUntilIdle();

  const Assessment sameRecord = scored(12, false);
  // Addresses are compared, so this demands the same controller object and not merely equal state.
  EXPECT_EQ(&controller(sameRecord), &controller(squat));
  EXPECT_EQ(state(sameRecord).currentAvailableAssessmentValue, pick("3"));
  // A changed label makes a different key, so the edited record starts with its own empty state
  // although the id is still 12.
  const Assessment edited = squat.copyWith({.label = "Deep squat"});
  EXPECT_EQ(state(edited).currentAvailableAssessmentValue, std::nullopt);
  EXPECT_EQ(state(edited).assessment, edited);
}

// Whatever the outcome, the values are cleared, the list is fetched again and the submission counts.
TEST_F(AssessmentConfirmControllerTest, EverySubmissionOutcomeRefreshesTheListAndCounts) {
  // `backend` changes the replies before the confirm, and `picks` says whether a value is chosen
  // first. An empty `value` expects a failed outcome, whose text is `error`.
  struct Case {
    const char* what;
    std::function<void(ConfirmWorld&)> backend;
    bool picks;
    std::optional<bool> value;
    std::string error;
  };
  // Errors from the request carry the "Exception: " prefix twice, while the one for a missing
  // value carries it once. The texts are compared exactly, so a change in wrapping shows here.
  const Case cases[] = {
      {"accepted", [](ConfirmWorld&) {}, true, true, ""},
      {"refused by the backend",
       [](ConfirmWorld& w) { w.reply("POST", submitUrl, R"({"success":false,"error_message":"Bad value"})"); }, true,
       std::nullopt, "Exception: Exception: Bad value"},
      {"not delivered",
       [](ConfirmWorld& w) { w.f.http->fail(FakeHttpTransport::exactly("POST", submitUrl), "Connection refused"); },
       true, std::nullopt, "Exception: Exception: Connection refused"},
      {"nothing confirmed", [](ConfirmWorld&) {}, false, std::nullopt, "Exception: No confirmed value to submit"},
  };
  for (const auto& c : cases) {
    // A new world for each case starts the request and submission counts from zero, which the
    // exact numbers below need.
    ConfirmWorld w;
    // Listening causes the first fetch of the list and keeps it in use, so the refresh after the
    // confirm makes the second: hence the expected 2.
    auto listScreen = w.f.container.listen<LoadState<std::vector<Assessment>>>(assessmentsListController,
                                                                               [](const auto*, const auto&) {});
    c.backend(w);
    if (c.picks) w.controller(squat).setAssessmentValue(pick("3"));
    w.controller(squat).confirm();
    w.f.scheduler.runUntilIdle();

    const AssessmentConfirmState after = w.state(squat);
    EXPECT_FALSE(after.value.isLoading()) << c.what;
    EXPECT_EQ(after.value.value(), c.value) << c.what;
    EXPECT_EQ(after.value.errorText(), c.error) << c.what;
    EXPECT_EQ(after.currentAvailableAssessmentValue, std::nullopt) << c.what;
    EXPECT_EQ(after.leftAvailableAssessmentValue, std::nullopt) << c.what;
    EXPECT_EQ(after.rightAvailableAssessmentValue, std::nullopt) << c.what;
    // With no pick nothing is posted, yet the list is still fetched again and the count still
    // rises by one.
    EXPECT_EQ(w.sent("POST", submitUrl).size(), c.picks ? 1u : 0u) << c.what;
    EXPECT_EQ(w.sent("GET", listUrl).size(), 2u) << c.what;
    EXPECT_EQ(w.submissionsCounted(), 1) << c.what;
  }
}

TEST_F(AssessmentConfirmControllerTest, AfterASubmissionTheListIsFetchedAgainAndTheCountUpdates) {
  // The record has the same id as `squat`, 12, which is what links the submitted value to this
  // list entry.
  const std::string catalogue = envelope(R"([{"id":12,"partner_id":1,"label":"Squat","cues":[],"description":"d",
      "created_at":"2024-03-01T09:30:15Z","updated_at":"2024-03-01T09:30:15Z","available_assessment_values":[],
      "is_bilateral":false}])");
  reply("GET", listUrl, catalogue);
  auto listScreen = f.container.listen<LoadState<std::vector<Assessment>>>(assessmentsListController,
                                                                           [](const auto*, const auto&) {});
  // The count is listened to as well, so it is kept up to date alongside the list throughout the
  // test.
  auto countScreen = f.container.listen<int>(completedAssesmentCount, [](const int*, const int&) {});
  f.scheduler.runUntilIdle();
  const LoadState<std::vector<Assessment>> before = f.container.read(assessmentsListController);
  ASSERT_TRUE(before.value()) << before.errorText();
  EXPECT_EQ(f.container.read(completedAssesmentCount), 0);

  // From now on the backend knows the value; the list is held until the test lets it go.
  reply("GET", listUrl, catalogue, FakeHttpTransport::Delivery::whenReleased);
  // The values are answered at once and only the list is held, so the release below delivers a
  // single reply.
  reply("GET", valuesUrl,
        envelope(R"([{"id":1,"user_id":"u1","zolt_user_id":9,"partner_id":1,"assessment_id":12,"value":"3",
          "created_at":"2024-03-01T09:30:15Z","updated_at":"2024-03-01T09:30:15Z"}])"));
  controller(squat).setAssessmentValue(pick("3"));
  controller(squat).confirm();

  const LoadState<std::vector<Assessment>> refreshing = f.container.read(assessmentsListController);
  EXPECT_TRUE(refreshing.isRefreshing());
  EXPECT_EQ(refreshing.value(), before.value()) << "the previous list stays on screen";
  // The new value is already available from the backend, but the count stays at 0 until the
  // refreshed list arrives.
  EXPECT_EQ(f.container.read(completedAssesmentCount), 0);

  ASSERT_EQ(f.http->release(), 1u);
  // Delivering the reply is not the end of the refresh: follow-up work is left to the scheduler
  // and must finish before the list is read.
  f.scheduler.runUntilIdle();
  const LoadState<std::vector<Assessment>> after = f.container.read(assessmentsListController);
  ASSERT_TRUE(after.value()) << after.errorText();
  EXPECT_FALSE(after.isLoading());
  // The list's JSON has no such field; it is set because a user value with assessment id 12
  // matches the entry.
  EXPECT_TRUE(after.value()->at(0).hasUserData);
  EXPECT_EQ(f.container.read(completedAssesmentCount), 1);
}

TEST_F(AssessmentConfirmControllerTest, ClosingTheModuleMidSubmissionIsSafe) {
  // Uses a module of its own, since the fixture's cannot be destroyed within a test. The transport
  // is shared with the test, so it survives the module and can still deliver the held reply.
  auto http = std::make_shared<FakeHttpTransport>();
  http->respond(FakeHttpTransport::anyRequest(), FakeHttpTransport::json(200, submitted),
                FakeHttpTransport::Delivery::whenReleased);
  auto module = std::make_unique<ModuleFixture>(std::vector<Override>{httpTransport.overrideWithValue(http)});
  module->configure(R"({"apiKey":"k","userId":"u1","apiBaseUrl":"http://backend"})");
  // This reference points into the module's container and must not be used after the reset below.
  auto& confirm = module->container.notifier(assessmentConfirmController(squat));
  confirm.setAssessmentValue(pick("3"));
  confirm.confirm();
  // Makes sure the submission is really under way before the module goes.
  ASSERT_EQ(http->heldCount(), 1u);

  module.reset();
  // The reply arrives after its module was destroyed. Its handling must not touch the controller
  // or start the usual refetch of the list, so the request count stays at 1.
  EXPECT_EQ(http->release(), 1u);
  EXPECT_EQ(http->requests().size(), 1u) << "nothing more is sent for a module that is gone";
}

}  // namespace
}  // namespace zolt
