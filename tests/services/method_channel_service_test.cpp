/*
 * Checks the service that links the host to the module: a getResult call carries the configuration
 * as JSON text into ModuleKeys, and sendData reports back to the host. Reading invokeMethodChannel
 * creates the service and registers its handler, which has to happen before the channel can
 * deliver a call. A getResult call resets the usage counters even when its input is bad, while the
 * keys change only if the whole configuration is valid. The last test covers a report that is
 * still waiting when the module closes.
 */
#include <gtest/gtest.h>

#include "navigation/route_table.h"
#include "persistence/module_keys_manager.h"
#include "persistence/usage_data_manager.h"
#include "platform/qt/in_process_host_channel.h"
#include "services/method_channel_service.h"
#include "support/module_fixture.h"
#include "support/task_outcome.h"

namespace zolt {
namespace {

class MethodChannelServiceTest : public ::testing::Test {
 protected:
  // Returns a copy, so a value saved before a call can be compared with the keys after it.
  ModuleKeys keys() { return f.container.read(moduleKeysManager); }
  // Moves the counters off their initial state; without this a reset could not be told from no
  // change.
  void countSomething() { f.container.notifier(usageDataManager).incrementWorkoutsStarted(); }
  // The read makes sure the handler is registered before the call. The handler's exception comes
  // straight out of call(), and "no error" matches none of the expected texts, so a call that
  // wrongly succeeds is noticed.
  std::string failureOf(const std::string& method, ChannelValue argument) {
    try {
      f.container.read(invokeMethodChannel);
      f.channel->call(method, std::move(argument));
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }
  ModuleFixture f;
};

TEST_F(MethodChannelServiceTest, RegistersItsHandlerWhenCreated) {
  EXPECT_FALSE(f.channel->hasHandler());
  // Reading is enough to create the service. Nothing listens to the cell, so the idle run further
  // down would remove it if it were a cell that goes when unwatched.
  f.container.read(invokeMethodChannel);
  EXPECT_TRUE(f.channel->hasHandler());
  f.scheduler.runUntilIdle();  // lives as long as the module
  EXPECT_TRUE(f.container.exists(invokeMethodChannel));
}

TEST_F(MethodChannelServiceTest, AFullConfigurationFillsEveryField) {
  f.configure(R"({"apiKey":"k","userId":"u","assessmentId":12,"primaryColor":"#112233",
    "isAppBarTransparent":true,"fontFamily":"Lato","startingPage":"minis","apiBaseUrl":"http://b",
    "workout_categories":[{"tag":"core"}],"theme":{"text_styles":{"title_large":{"size":20}},"colors":{"zolt_navy":"#000000"}}})");
  // The whole struct is compared, so a field filled by mistake also fails. "text_styles" and
  // "colors" under "theme" end up in textTheme and colorTheme.
  ModuleKeys expected;
  expected.apiKey = "k";
  expected.userId = "u";
  expected.assessmentId = 12;
  expected.primaryColor = "#112233";
  expected.isAppBarTransparent = true;
  expected.fontFamily = "Lato";
  expected.startingPage = "minis";
  expected.apiBaseUrl = "http://b";
  expected.workoutCategories = std::vector<Json>{Json{{"tag", "core"}}};
  expected.textTheme = Json{{"title_large", {{"size", 20}}}};
  expected.colorTheme = Json{{"zolt_navy", "#000000"}};
  EXPECT_EQ(keys(), expected);
}

TEST_F(MethodChannelServiceTest, MissingKeysClearTheKeyUserCategoriesAndThemesButKeepTheRest) {
  f.configure(R"({"apiKey":"k","userId":"u","startingPage":"minis","primaryColor":"#112233",
    "workout_categories":[1],"theme":{"colors":{"a":"b"},"text_styles":{}}})");
  // No theme at all clears both theme parts, and the categories go from [1] to an empty list.
  f.configure(R"({"apiKey":"k2","userId":"u2"})");
  EXPECT_EQ(keys().apiKey, "k2");
  EXPECT_EQ(keys().startingPage, "minis");
  EXPECT_EQ(keys().primaryColor, "#112233");
  EXPECT_EQ(keys().workoutCategories, std::vector<Json>{});
  EXPECT_EQ(keys().colorTheme, Json::object());
  EXPECT_EQ(keys().textTheme, Json::object());
  f.configure("{}");
  EXPECT_EQ(keys().apiKey, "");
  EXPECT_EQ(keys().userId, "");
  // Clearing the key and the user also moves the module to the page for missing keys.
  EXPECT_EQ(f.container.read(routeTable)->currentLocation(), "/empty-keys");
}

TEST_F(MethodChannelServiceTest, AThemeWithOnlyColorsKeepsTheTextStylesAndNullIsMissing) {
  f.configure(R"({"theme":{"text_styles":{"body_large":{"size":9}},"colors":{"zolt_navy":"#000000"}}})");
  // Unlike a missing theme, a theme whose text_styles is null leaves the old text styles in place.
  // Colors are replaced, not merged: "zolt_navy" is gone afterwards.
  f.configure(R"({"theme":{"colors":{"assessments":"#FF0000"},"text_styles":null},"startingPage":null})");
  EXPECT_EQ(keys().textTheme, (Json{{"body_large", {{"size", 9}}}}));
  EXPECT_EQ(keys().colorTheme, (Json{{"assessments", "#FF0000"}}));
  EXPECT_EQ(keys().startingPage, "directory");
}

TEST_F(MethodChannelServiceTest, BadInputFailsTheCallLeavesTheKeysAndHasResetTheCounters) {
  f.configure(R"({"apiKey":"secret-key","userId":"u","startingPage":"minis"})");
  const ModuleKeys before = keys();
  const struct {
    ChannelValue argument;
    const char* error;
  } cases[] = {
      {ChannelValue::integer(5), "getResult expects the configuration as JSON text"},
      {ChannelValue::string(R"({"apiKey":"secret-key)"), "Invalid JSON at byte"},
      {ChannelValue::string("[1,2]"), "Expected object at $, found array"},
      {ChannelValue::string(R"({"apiKey":5})"), "Expected string at $.apiKey, found integer"},
      {ChannelValue::string(R"({"assessmentId":5.0})"), "Expected integer at $.assessmentId, found real 5.0"},
      {ChannelValue::string(R"({"isAppBarTransparent":"yes"})"), "Expected boolean at $.isAppBarTransparent"},
      {ChannelValue::string(R"({"theme":[]})"), "Expected object at $.theme, found array"},
      {ChannelValue::string(R"({"theme":{"colors":"red"}})"), "Expected object at $.theme.colors, found string"},
      {ChannelValue::string(R"({"workout_categories":{}})"), "Expected array at $.workout_categories, found object"},
  };
  for (const auto& c : cases) {
    countSomething();
    const std::string error = failureOf("getResult", c.argument);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.find("secret-key"), std::string::npos) << "the key leaked into: " << error;
    // Nothing is applied in part. For example, {"assessmentId":5.0} has no apiKey, which in a
    // valid configuration would clear the key, yet "secret-key" is still there.
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(f.container.read(usageDataManager), UsageData{});
  }
}

TEST_F(MethodChannelServiceTest, OtherMethodsChangeNothingNotEvenTheCounters) {
  f.configure(R"({"apiKey":"k","userId":"u"})");
  countSomething();
  const ModuleKeys before = keys();
  // Under getResult the text "{}" would clear the key and user, so unchanged keys show that the
  // method name is checked first.
  f.channel->call("somethingElse", ChannelValue::string("{}"));
  EXPECT_EQ(keys(), before);
  EXPECT_EQ(f.container.read(usageDataManager).workoutsStarted, 1);
}

TEST_F(MethodChannelServiceTest, SendDataIgnoresAFailingHost) {
  f.channel->failSends = true;
  auto service = f.container.read(invokeMethodChannel);
  EXPECT_TRUE(outcomeOf(service->sendData("{}")).succeeded());
  // The attempt is recorded although the send fails, which shows that sendData did try and then
  // swallowed the failure.
  ASSERT_EQ(f.channel->sent.size(), 1u);
  EXPECT_EQ(f.channel->sent[0].first, "receiveResult");
}

TEST(MethodChannelServiceLifetimeTest, AReportStillWaitingForItsReplyHoldsNeitherTheServiceNorItsChannel) {
  auto pair = InProcessHostChannel::createPair();
  std::shared_ptr<HostChannel> moduleEnd = std::move(pair.module);
  const std::weak_ptr<HostChannel> channel = moduleEnd;
  auto module = std::make_unique<ModuleFixture>(std::vector<Override>{hostChannel.overrideWithValue(moduleEnd)});
  // Drops the test's own reference, so from here on the channel lives only through the module and
  // whatever the pending report holds.
  moduleEnd.reset();
  auto sending = module->container.read(invokeMethodChannel)->sendData("{}");

  module.reset();  // the module closes before the host's reply comes

  // A pending report that captured the service or the channel would keep the channel alive here.
  EXPECT_TRUE(channel.expired());
  // Losing the channel before the reply counts as a finished report, not as an error the caller
  // has to handle.
  EXPECT_TRUE(outcomeOf(std::move(sending)).succeeded());
}

}  // namespace
}  // namespace zolt
