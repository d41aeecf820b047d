/*
 * Exercises a pair of connected channel ends, module and host, living in one process. A call made
 * on one end is posted to the event loop, runs the handler set on the other end, and its result or
 * exception travels back to the caller's task. Much of the checking is about order: what has
 * happened before the loop turns, and what becomes of calls in flight when an end is destroyed.
 */
#include "platform/qt/in_process_host_channel.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/channel_test_support.h"
#include "support/gate.h"

namespace zolt {
namespace {

using channel_test::failureOf;
using channel_test::text;
using ::testing::ElementsAre;

using Seen = std::vector<std::pair<std::string, ChannelValue>>;

// The handler keeps a reference to seen, which must outlive every call it receives, but its own
// copy of result. Method and argument are taken by value so that the coroutine owns them.
HostChannel::CallHandler recordingHandler(Seen& seen, ChannelValue result = {}) {
  return [&seen, result](std::string method, ChannelValue argument) -> QCoro::Task<ChannelValue> {
    seen.emplace_back(std::move(method), std::move(argument));
    co_return result;
  };
}

class InProcessHostChannelTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so events still posted are handled while the
  // ends a test has kept exist.
  void TearDown() override { QCoreApplication::processEvents(); }

  InProcessHostChannel::Pair pair = InProcessHostChannel::createPair();
};

TEST_F(InProcessHostChannelTest, CarriesCallsAndRepliesBothWays) {
  Seen atModule;
  Seen atHost;
  pair.module->setMethodCallHandler(recordingHandler(atModule, text("configured")));
  pair.host->setMethodCallHandler(recordingHandler(atHost));

  const auto fromHost = outcomeOf(pair.host->invokeMethod("getResult", text(R"({"apiKey":"k"})")));
  EXPECT_EQ(fromHost.value, text("configured")) << fromHost.text();
  const auto fromModule = outcomeOf(pair.module->invokeMethod("receiveResult", text("{}")));
  EXPECT_EQ(fromModule.value, ChannelValue()) << fromModule.text();

  EXPECT_THAT(atModule, ElementsAre(std::pair(std::string("getResult"), text(R"({"apiKey":"k"})"))));
  EXPECT_THAT(atHost, ElementsAre(std::pair(std::string("receiveResult"), text("{}"))));
}

TEST_F(InProcessHostChannelTest, DeliversOnALaterTurnOfTheEventLoop) {
  Seen atModule;
  pair.module->setMethodCallHandler(recordingHandler(atModule));
  auto call = pair.host->invokeMethod("getResult", text("{}"));
  // The call has been made but the loop has not turned, so the handler must not have run yet.
  EXPECT_TRUE(atModule.empty());
  EXPECT_FALSE(outcomeOf(std::move(call)).error);
  EXPECT_EQ(atModule.size(), 1u);
}

TEST_F(InProcessHostChannelTest, ErrorRepliesReachTheCaller) {
  pair.module->setMethodCallHandler([](std::string, ChannelValue) -> QCoro::Task<ChannelValue> {
    // The unreachable co_return below makes this lambda a coroutine, so the exception is stored in
    // its task instead of escaping from the call itself.
    throw PlatformException("bad-config", "Not JSON", ChannelValue::integer(3));
    co_return ChannelValue();
  });
  EXPECT_EQ(failureOf(pair.host->invokeMethod("getResult", text("{"))),
            PlatformException("bad-config", "Not JSON", ChannelValue::integer(3)));
}

TEST_F(InProcessHostChannelTest, ValuesTheWireCannotCarryAreRefusedAtTheSender) {
  Seen atModule;
  pair.module->setMethodCallHandler(recordingHandler(atModule));
  // The byte 0xFF never occurs in valid UTF-8, so this text cannot be encoded.
  EXPECT_EQ(failureOf(pair.host->invokeMethod("getResult", text("\xff"))).code(), "bad-value");
  // Gives a call posted despite the refusal the chance to arrive before the check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(atModule.empty());
}

TEST_F(InProcessHostChannelTest, DestroyingOneEndFailsTheOthersCalls) {
  Gate never;
  pair.module->setMethodCallHandler([&never](std::string, ChannelValue) -> QCoro::Task<ChannelValue> {
    co_await never.opening();
    co_return ChannelValue();
  });
  auto pending = pair.host->invokeMethod("getResult", text("{}"));
  QCoreApplication::processEvents();  // the module is now working on it
  pair.module.reset();

  EXPECT_EQ(failureOf(std::move(pending)).code(), "channel-closed");
  EXPECT_EQ(failureOf(pair.host->invokeMethod("getResult", text("{}"))).code(), "channel-closed");
  never.open();  // the module's handler finishes; its reply has nowhere to go
}

TEST_F(InProcessHostChannelTest, AReportSentJustBeforeLeavingStillArrives) {
  Seen atHost;
  pair.host->setMethodCallHandler(recordingHandler(atHost));
  auto report = pair.module->invokeMethod("receiveResult", text(R"({"workoutsCompleted":1})"));
  // No loop turn separates sending from the reset, so the message is still undelivered here. The
  // sender gets channel-closed although the host receives it: that error does not prove the call
  // was lost.
  pair.module.reset();

  EXPECT_EQ(failureOf(std::move(report)).code(), "channel-closed");
  QCoreApplication::processEvents();
  EXPECT_THAT(atHost, ElementsAre(std::pair(std::string("receiveResult"), text(R"({"workoutsCompleted":1})"))));
}

TEST_F(InProcessHostChannelTest, ACallLeftWaitingWhenTheEventLoopHasEndedStillUnwinds) {
  // The app tears down: the module's end goes while its report waits, and the event loop that has
  // ended drops what was posted to it, the caller's resume included.
  auto report = pair.module->invokeMethod("receiveResult", text("{}"));
  pair.module.reset();
  // A null receiver drops the posted events of every object in this thread.
  QCoreApplication::removePostedEvents(nullptr);

  // The task must be finished by now without help from the dropped events; checking first avoids
  // waiting on one that would never resume.
  ASSERT_TRUE(report.isReady());
  EXPECT_EQ(failureOf(std::move(report)).code(), "channel-closed");
}

}  // namespace
}  // namespace zolt
