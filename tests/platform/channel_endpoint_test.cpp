/*
 * Drives a ChannelEndpoint from both sides without a real connection: encoded frames go in through
 * receive(), and what it sends lands in a vector that the tests decode again. Incoming calls run
 * through a handler to a reply or an error, and outgoing calls wait until a reply with their id, a
 * close or the endpoint's destruction settles them. Frames that cannot be read are either
 * answered, when the caller's id is known, or make the endpoint ask for the connection to be
 * closed. The fixture keeps the written frames and the count of close requests.
 */
#include "platform/channel_endpoint.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/channel_test_support.h"
#include "support/gate.h"

namespace zolt {
namespace {

using channel_test::failureOf;
using channel_test::hex;
using channel_test::successReply;
using channel_test::text;
using channel_test::toHex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ChannelEndpointTest : public ::testing::Test {
 protected:
  ChannelEndpointTest() {
    // Both callbacks capture the fixture, so the endpoint may only run while written and
    // closeRequests are alive.
    endpoint = std::make_unique<ChannelEndpoint>([this](ChannelBytes bytes) { written.push_back(std::move(bytes)); },
                                                 [this] { ++closeRequests; });
  }

  // Pending completions resume their callers on the event loop; let them finish.
  void TearDown() override { QCoreApplication::processEvents(); }

  void handle(HostChannel::CallHandler handler) {
    // The handler is handed over as a shared const object, so a call still running can keep it
    // alive after it has been replaced.
    endpoint->setCallHandler(std::make_shared<const HostChannel::CallHandler>(std::move(handler)));
  }

  void feed(const ChannelBytes& bytes) { endpoint->receive(bytes); }

  void feedCall(std::uint32_t id, std::string method, ChannelValue argument) {
    feed(MethodCallCodec::encode(CallFrame{id, std::move(method), std::move(argument)}));
  }

  // A missing frame is reported with EXPECT, since the fatal ASSERT macros cannot be used in a
  // function that returns a value. The empty frame then keeps the test from reading past the end.
  ReplyFrame writtenReply(std::size_t index = 0) const {
    EXPECT_GT(written.size(), index);
    if (written.size() <= index) return {};
    return std::get<ReplyFrame>(MethodCallCodec::decodePayload(channel_test::payloadOf(written[index])));
  }

  // Expects the frame to exist: at() throws otherwise, which ends the test as a failure. std::get
  // throws likewise when the frame is a reply.
  CallFrame writtenCall(std::size_t index) const {
    return std::get<CallFrame>(MethodCallCodec::decodePayload(channel_test::payloadOf(written.at(index))));
  }

  std::vector<ChannelBytes> written;
  int closeRequests = 0;
  // Declared last so that it is destroyed first, while the members its callbacks write to still
  // exist.
  std::unique_ptr<ChannelEndpoint> endpoint;
};

// --- incoming calls --------------------------------------------------------------------------

TEST_F(ChannelEndpointTest, HandsACallToTheHandlerAndWritesItsResult) {
  std::vector<std::pair<std::string, ChannelValue>> seen;
  handle([&](std::string method, ChannelValue argument) -> QCoro::Task<ChannelValue> {
    seen.emplace_back(method, argument);
    co_return text("ok");
  });

  // This handler never suspends, so its reply is already written when feedCall returns and no
  // event loop has to run before the checks.
  feedCall(7, "getResult", text("{}"));

  EXPECT_THAT(seen, ElementsAre(std::pair(std::string("getResult"), text("{}"))));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(toHex(written[0]), toHex(successReply(7, text("ok"))));
  EXPECT_EQ(closeRequests, 0);
}

// One way for a handler to fail. install works on the endpoint itself rather than giving a
// handler, so that a case can also leave it without one.
struct FailingHandlerCase {
  const char* name;
  std::function<void(ChannelEndpoint&)> install;
  ReplyError expected;
};

class HandlerFailureTest : public ChannelEndpointTest, public ::testing::WithParamInterface<FailingHandlerCase> {};

TEST_P(HandlerFailureTest, BecomesAnErrorReply) {
  GetParam().install(*endpoint);
  feedCall(3, "getResult", text("{"));
  EXPECT_EQ(writtenReply(), (ReplyFrame{3, GetParam().expected}));
}

// The handler is copied on each run, not moved out, because the returned function must stay
// callable more than once.
std::function<void(ChannelEndpoint&)> installing(HostChannel::CallHandler handler) {
  return [handler](ChannelEndpoint& endpoint) {
    endpoint.setCallHandler(std::make_shared<const HostChannel::CallHandler>(handler));
  };
}

std::function<void(ChannelEndpoint&)> throwing(std::function<void()> fail) {
  // The co_return is never reached when fail throws, but it makes the lambda a coroutine. The
  // exception is therefore kept in the task and surfaces when the endpoint awaits it, as with a
  // real handler.
  return installing([fail](std::string, ChannelValue) -> QCoro::Task<ChannelValue> {
    fail();
    co_return ChannelValue();
  });
}

// A PlatformException keeps its code, message and details, while another std::exception becomes
// code "error" with what() as message. A result that cannot be encoded still gets a reply, so the
// caller is not left waiting. The names become test name suffixes and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerFailureTest,
    ::testing::Values(
        FailingHandlerCase{"platform_exception", throwing([] {
                             throw PlatformException("bad-config", "Not JSON", ChannelValue::integer(1));
                           }),
                           ReplyError{"bad-config", "Not JSON", ChannelValue::integer(1)}},
        FailingHandlerCase{"platform_exception_without_message", throwing([] { throw PlatformException("denied"); }),
                           ReplyError{"denied", std::nullopt, ChannelValue()}},
        FailingHandlerCase{"std_exception", throwing([] { throw std::runtime_error("boom"); }),
                           ReplyError{"error", "boom", ChannelValue()}},
        FailingHandlerCase{"no_handler", [](ChannelEndpoint&) {},
                           ReplyError{"unimplemented", "No handler is registered for method calls", ChannelValue()}},
        FailingHandlerCase{
            "result_not_encodable", installing([](std::string, ChannelValue) -> QCoro::Task<ChannelValue> {
              co_return text("\xff");  // not UTF-8
            }),
            ReplyError{"bad-value", "The reply cannot be sent: a string value is not valid UTF-8", ChannelValue()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelEndpointTest, AsyncHandlerRepliesWhenDoneAndKeepsItsCapturesAfterBeingReplaced) {
  Gate gate;
  // Long enough to live on the heap, where a freed closure would be noticed.
  const std::string captured(100, 'c');
  handle([&gate, captured](std::string, ChannelValue) -> QCoro::Task<ChannelValue> {
    co_await gate.opening();
    co_return text(captured);
  });

  feedCall(1, "slow", ChannelValue());
  // Replaces the handler while the first call is suspended. A coroutine lambda reads its captures
  // through the closure object, so the old closure must outlive the replacement or the resumed
  // call would read freed memory.
  handle([](std::string, ChannelValue) -> QCoro::Task<ChannelValue> { co_return ChannelValue(); });
  EXPECT_TRUE(written.empty());

  gate.open();
  EXPECT_EQ(writtenReply(), (ReplyFrame{1, text(captured)}));
}

TEST_F(ChannelEndpointTest, CallsArriveInOrderWhateverThePieces) {
  std::vector<std::string> methods;
  handle([&](std::string method, ChannelValue) -> QCoro::Task<ChannelValue> {
    methods.push_back(method);
    co_return ChannelValue();
  });
  const ChannelBytes stream = channel_test::concat({MethodCallCodec::encode(CallFrame{1, "a", ChannelValue()}),
                                                    MethodCallCodec::encode(CallFrame{2, "b", ChannelValue()}),
                                                    MethodCallCodec::encode(CallFrame{3, "c", ChannelValue()})});
  // One byte per receive() splits even the length prefixes, so the endpoint has to buffer until a
  // frame is whole.
  for (std::uint8_t byte : stream) feed({byte});

  EXPECT_THAT(methods, ElementsAre("a", "b", "c"));
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(writtenReply(2).id, 3u);
}

TEST_F(ChannelEndpointTest, ReplyOfAHandlerThatFinishesAfterTheEndpointIsGoneIsDropped) {
  Gate gate;
  handle([&gate](std::string, ChannelValue) -> QCoro::Task<ChannelValue> {
    co_await gate.opening();
    co_return ChannelValue();
  });
  feedCall(1, "slow", ChannelValue());
  // The handler is still suspended here; once resumed, it must find no endpoint to write to.
  endpoint.reset();
  gate.open();
  EXPECT_TRUE(written.empty());
}

TEST_F(ChannelEndpointTest, AHandlerMayDestroyTheEndpointMidStream) {
  int calls = 0;
  handle([&](std::string, ChannelValue) -> QCoro::Task<ChannelValue> {
    ++calls;
    // Destroys the endpoint inside its own receive(). The second frame came in the same bytes, so
    // the loop over frames has to notice this and stop, which gives one call and no reply.
    endpoint.reset();
    co_return ChannelValue();
  });
  feed(channel_test::concat({MethodCallCodec::encode(CallFrame{1, "a", ChannelValue()}),
                             MethodCallCodec::encode(CallFrame{2, "b", ChannelValue()})}));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(written.empty());
}

// --- outgoing calls --------------------------------------------------------------------------

TEST_F(ChannelEndpointTest, MatchesRepliesToCallsByIdInAnyOrder) {
  auto first = endpoint->call("receiveResult", text("{\"n\":1}"));
  auto second = endpoint->call("receiveResult", text("{\"n\":2}"));
  ASSERT_EQ(written.size(), 2u);
  const CallFrame firstCall = writtenCall(0);
  const CallFrame secondCall = writtenCall(1);
  EXPECT_EQ(firstCall.method, "receiveResult");
  EXPECT_EQ(firstCall.argument, text("{\"n\":1}"));
  EXPECT_NE(firstCall.id, secondCall.id);

  // The second call is answered first, and with an error, so matching by arrival order would give
  // each caller the wrong outcome.
  feed(MethodCallCodec::encode(ReplyFrame{secondCall.id, ReplyError{"nope", "Refused", text("d")}}));
  feed(successReply(firstCall.id, ChannelValue::integer(1)));

  const auto firstOutcome = outcomeOf(std::move(first));
  EXPECT_EQ(firstOutcome.value, ChannelValue::integer(1)) << firstOutcome.text();
  EXPECT_EQ(failureOf(std::move(second)), PlatformException("nope", "Refused", text("d")));
  EXPECT_EQ(endpoint->pendingCallCount(), 0u);
}

TEST_F(ChannelEndpointTest, IgnoresAWellFormedReplyThatNobodyWaitsFor) {
  auto call = endpoint->call("m", ChannelValue());
  // The only pending call has another id, so this reply fits nobody. It must neither complete that
  // call nor count as a reason to close.
  feed(successReply(writtenCall(0).id + 1, ChannelValue()));
  EXPECT_EQ(endpoint->pendingCallCount(), 1u);
  EXPECT_EQ(closeRequests, 0);
  feed(successReply(writtenCall(0).id, ChannelValue()));
  const auto outcome = outcomeOf(std::move(call));
  EXPECT_EQ(outcome.value, ChannelValue()) << outcome.text();
}

TEST_F(ChannelEndpointTest, RefusesToSendAValueTheWireCannotCarry) {
  // 0xC3 opens a two-byte UTF-8 sequence that never ends. The call fails before anything is
  // written, so the other side sees no partial frame.
  const PlatformException error = failureOf(endpoint->call("m", text("\xc3")));
  EXPECT_EQ(error.code(), "bad-value");
  EXPECT_THAT(error.what(), HasSubstr("not valid UTF-8"));
  EXPECT_TRUE(written.empty());
}

TEST_F(ChannelEndpointTest, ClosingFailsPendingAndLaterCallsAndIgnoresLaterBytes) {
  int handled = 0;
  handle([&](std::string, ChannelValue) -> QCoro::Task<ChannelValue> {
    ++handled;
    co_return ChannelValue();
  });
  auto pending = endpoint->call("m", ChannelValue());
  // Settles the pending call at once. Later calls fail with the same code without being written,
  // and later frames do not reach the handler.
  endpoint->close();

  EXPECT_EQ(failureOf(std::move(pending)).code(), "channel-closed");
  EXPECT_EQ(failureOf(endpoint->call("m", ChannelValue())).code(), "channel-closed");
  feedCall(1, "m", ChannelValue());
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(written.size(), 1u);  // only the first call
}

TEST_F(ChannelEndpointTest, DestroyingTheEndpointFailsPendingCalls) {
  auto pending = endpoint->call("m", ChannelValue());
  // No close() comes first: destruction alone has to settle the waiting call, or its caller would
  // never resume.
  endpoint.reset();
  EXPECT_EQ(failureOf(std::move(pending)).code(), "channel-closed");
}

// --- bad frames ------------------------------------------------------------------------------

struct BadFrameCase {
  const char* name;
  const char* bytes;
  std::optional<std::uint32_t> answeredId;  // else the connection must close
  const char* message;
};

class BadFrameTest : public ChannelEndpointTest, public ::testing::WithParamInterface<BadFrameCase> {};

// An own call is left pending in each case, to show whether the bad frame disturbs it: it goes on
// waiting after an answered frame and fails when the connection closes.
TEST_P(BadFrameTest, IsAnsweredWhenItsCallerIsKnownAndClosesOtherwise) {
  const BadFrameCase& c = GetParam();
  handle([](std::string, ChannelValue argument) -> QCoro::Task<ChannelValue> { co_return argument; });
  auto pending = endpoint->call("m", ChannelValue());
  // Drops the frame of our own call, so that index 0 below is the answer to the bad frame.
  written.clear();

  feed(hex(c.bytes));

  if (c.answeredId) {
    const ReplyFrame reply = writtenReply();
    EXPECT_EQ(reply.id, *c.answeredId);
    const auto& error = std::get<ReplyError>(reply.outcome);
    EXPECT_EQ(error.code, "bad-frame");
    EXPECT_THAT(error.message.value_or(""), HasSubstr(c.message));
    EXPECT_EQ(closeRequests, 0);
    // The stream is still in step: the next call is served and our call still waits.
    feedCall(9, "m", text("next"));
    EXPECT_EQ(writtenReply(1), (ReplyFrame{9, text("next")}));
    EXPECT_EQ(endpoint->pendingCallCount(), 1u);
    // Id 1 belongs to the call made above, the first on this endpoint.
    feed(successReply(1, ChannelValue()));
    const auto outcome = outcomeOf(std::move(pending));
    EXPECT_EQ(outcome.value, ChannelValue()) << outcome.text();
  } else {
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(endpoint->isOpen());
    EXPECT_EQ(failureOf(std::move(pending)).code(), "channel-closed");
  }
}

// Offsets in the messages count from the payload, after the four length bytes. In the first case
// the length is 0x12, 18 bytes: kind at 0, id at 1 to 4, method string at 5 to 10, so the argument
// starts at byte 11. A broken reply carries an id too, but it is no call to answer, so it closes
// the connection. In the last case the first four letters are read as a length of 1751477356.
INSTANTIATE_TEST_SUITE_P(
    Frames, BadFrameTest,
    ::testing::Values(BadFrameCase{"invalid_utf8_argument",
                                   "00 00 00 12 43 00 00 00 05 05 00 00 00 01 6d 05 00 00 00 02 c3 28", 5,
                                   "Cannot read the call: string at byte 11 is not valid UTF-8"},
                      BadFrameCase{"method_not_a_string", "00 00 00 07 43 00 00 00 06 00 00", 6,
                                   "method name at byte 5 must be a string"},
                      BadFrameCase{"count_beyond_frame", "00 00 00 10 43 00 00 00 07 05 00 00 00 01 6d 06 7f ff ff ff",
                                   7, "list count 2147483647"},
                      BadFrameCase{"zero_length", "00 00 00 00", std::nullopt, ""},
                      BadFrameCase{"oversized_length", "7f 00 00 00", std::nullopt, ""},
                      BadFrameCase{"unknown_kind", "00 00 00 01 58", std::nullopt, ""},
                      BadFrameCase{"call_without_id", "00 00 00 03 43 00 00", std::nullopt, ""},
                      BadFrameCase{"malformed_reply_to_our_call", "00 00 00 07 52 00 00 00 01 05 00", std::nullopt, ""},
                      BadFrameCase{"text_instead_of_frames", "68 65 6c 6c 6f 20 77 6f 72 6c 64", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolt
