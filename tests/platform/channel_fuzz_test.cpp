// Random and mutated frames against a ChannelEndpoint: it must never crash or hang, never write
// anything but well-formed replies, answer every readable call (echoed by the handler, or a
// "bad-frame" error) and ask to close the connection for every frame it cannot trust.
//
// Deterministic: a fixed seed and only the generator's raw output (distributions differ between
// standard libraries).

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/channel_endpoint.h"
#include "platform/channel_test_support.h"

namespace zolt {
namespace {

constexpr int kRandomCases = 80'000;
constexpr int kMutatedCases = 160'000;

class FrameFuzzer {
 public:
  explicit FrameFuzzer(std::uint64_t seed) : random_(seed) {}

  std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[below(N)];
  }

  // A valid frame: a call or a reply carrying random values.
  ChannelBytes validFrame() {
    static constexpr std::array<const char*, 4> kMethods = {"getResult", "receiveResult", "x", ""};
    const auto id = static_cast<std::uint32_t>(random_());
    if (chance(50)) return MethodCallCodec::encode(CallFrame{id, pick(kMethods), value(0)});
    if (chance(50)) return MethodCallCodec::encode(ReplyFrame{id, value(0)});
    return MethodCallCodec::encode(
        ReplyFrame{id, ReplyError{utf8(), chance(50) ? std::optional(utf8()) : std::nullopt, value(0)}});
  }

  // A call whose argument sits right around the nesting limit.
  ChannelBytes deepFrame() {
    ChannelBytes payload = channel_test::hex("43 00 00 00 01 05 00 00 00 01 6d");
    const std::size_t depth = MethodCallCodec::kMaxDepth - 2 + below(5);
    for (std::size_t i = 0; i < depth; ++i) {
      const ChannelBytes level = channel_test::hex(chance(50) ? "06 00 00 00 01" : "07 00 00 00 01 00");
      payload.insert(payload.end(), level.begin(), level.end());
    }
    payload.push_back(0);
    return channel_test::framed(payload);
  }

  // Random bytes behind a mostly honest length, starting mostly like a frame.
  ChannelBytes randomFrame() {
    ChannelBytes payload;
    const std::size_t size = below(48);
    for (std::size_t i = 0; i < size; ++i) {
      payload.push_back(chance(50) ? static_cast<std::uint8_t>(below(9)) : static_cast<std::uint8_t>(random_()));
    }
    if (!payload.empty() && chance(80)) payload[0] = chance(50) ? 'C' : 'R';
    ChannelBytes frame = channel_test::framed(payload);
    if (chance(10)) overwriteU32(frame, 0);
    return frame;
  }

  ChannelBytes mutated(ChannelBytes frame) {
    const std::size_t mutations = 1 + below(3);
    for (std::size_t i = 0; i < mutations && !frame.empty(); ++i) mutateOnce(frame);
    // Mostly keep the length honest so that the payload decoder, not the splitter, is exercised.
    if (frame.size() >= 4 && chance(70)) {
      frame = channel_test::framed(ChannelBytes(frame.begin() + 4, frame.end()));
    }
    return frame;
  }

  std::uint64_t raw() { return random_(); }

 private:
  ChannelValue value(int depth) {
    switch (below(depth < 3 ? 9 : 7)) {
      case 0: return ChannelValue::null();
      case 1: return ChannelValue::boolean(chance(50));
      case 2: return ChannelValue::integer(chance(50) ? static_cast<std::int64_t>(random_()) : smallInt());
      case 3: return ChannelValue::real(std::bit_cast<double>(random_()));
      case 4: return ChannelValue::real(static_cast<double>(below(1000)) / 8);
      case 5:
      case 6: return ChannelValue::string(utf8());
      case 7: {
        ChannelValue::List items;
        for (std::size_t i = below(5); i > 0; --i) items.push_back(value(depth + 1));
        return ChannelValue::list(std::move(items));
      }
      default: {
        ChannelValue::Map entries;
        for (std::size_t i = below(4); i > 0; --i) entries.emplace_back(value(depth + 1), value(depth + 1));
        return ChannelValue::map(std::move(entries));
      }
    }
  }

  std::int64_t smallInt() { return static_cast<std::int64_t>(below(10)) - 5; }

  std::string utf8() {
    static constexpr std::array<const char*, 8> kPieces = {
        "a", "Z", "{", "\"", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E", " "};
    std::string text;
    for (std::size_t i = below(9); i > 0; --i) text += pick(kPieces);
    return text;
  }

  void overwriteU32(ChannelBytes& bytes, std::size_t at) {
    static constexpr std::array<std::uint32_t, 7> kCounts = {0, 1, 2, 0x7f, 0x7fffffff, 0xffffffff, 0x01000001};
    const std::uint32_t value = chance(50) ? pick(kCounts) : static_cast<std::uint32_t>(bytes.size() - below(8));
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
      bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (3 - i)));
    }
  }

  void mutateOnce(ChannelBytes& frame) {
    static constexpr std::array<std::uint8_t, 12> kBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 'C', 'R', 0xff};
    const std::size_t at = below(frame.size());
    const auto it = frame.begin() + static_cast<std::ptrdiff_t>(at);
    // 1 to most bytes from at, within the frame.
    const auto upTo = [&](std::size_t most) {
      return static_cast<std::ptrdiff_t>(std::min<std::size_t>(1 + below(most), frame.size() - at));
    };
    switch (below(8)) {
      case 0: frame[at] ^= static_cast<std::uint8_t>(1u << below(8)); break;
      case 1: frame[at] = static_cast<std::uint8_t>(random_()); break;
      case 2: frame[at] = pick(kBytes); break;
      case 3: frame.insert(it, 1 + below(4), static_cast<std::uint8_t>(random_())); break;
      case 4: frame.erase(it, it + upTo(4)); break;
      case 5: frame.resize(at); break;
      case 6: overwriteU32(frame, at); break;
      default: {
        const ChannelBytes region(it, it + upTo(8));
        frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(below(frame.size())), region.begin(), region.end());
      }
    }
  }

  std::mt19937_64 random_;
};

enum class Outcome { Echo, BadFrameReply, IgnoredReply, Close, Incomplete };

struct Expectation {
  std::vector<std::optional<ChannelBytes>> replies;  // exact echo bytes, or nullopt for "bad-frame"
  bool close = false;
};

// What the endpoint must do with a stream, worked out frame by frame from the codec. Also checks
// that the codec is canonical: a payload it accepts encodes back to the very same bytes.
Expectation expectationFor(const ChannelBytes& stream, std::map<Outcome, int>& tally) {
  Expectation expected;
  FrameSplitter splitter;
  splitter.append(stream);
  while (true) {
    const std::optional<ChannelBytes> payload = splitter.next();
    if (!payload) {
      if (splitter.error()) {
        expected.close = true;
        ++tally[Outcome::Close];
      } else if (splitter.bufferedSize() > 0) {
        ++tally[Outcome::Incomplete];
      }
      return expected;
    }
    MethodCallCodec::Decoded decoded = MethodCallCodec::tryDecodePayload(*payload);
    if (const auto* error = std::get_if<CodecError>(&decoded)) {
      if (!error->callId()) {
        expected.close = true;
        ++tally[Outcome::Close];
        return expected;
      }
      expected.replies.emplace_back(std::nullopt);
      ++tally[Outcome::BadFrameReply];
      continue;
    }
    const ChannelFrame& frame = std::get<ChannelFrame>(decoded);
    const ChannelBytes again = std::visit([](const auto& f) { return MethodCallCodec::encode(f); }, frame);
    EXPECT_EQ(channel_test::payloadOf(again), *payload) << "not canonical: " << channel_test::toHex(*payload);
    if (const auto* call = std::get_if<CallFrame>(&frame)) {
      expected.replies.emplace_back(MethodCallCodec::encode(ReplyFrame{call->id, call->argument}));
      ++tally[Outcome::Echo];
    } else {
      ++tally[Outcome::IgnoredReply];
    }
  }
}

class ChannelFuzzTest : public ::testing::Test {
 protected:
  void check(const ChannelBytes& stream) {
    const Expectation expected = expectationFor(stream, tally_);

    std::vector<ChannelBytes> written;
    int closeRequests = 0;
    ChannelEndpoint endpoint([&](ChannelBytes bytes) { written.push_back(std::move(bytes)); },
                             [&] { ++closeRequests; });
    endpoint.setCallHandler(handler_);
    // In up to three pieces, cut anywhere.
    std::size_t at = 0;
    for (int piece = 0; piece < 2 && at < stream.size(); ++piece) {
      const std::size_t size = fuzzer_.below(stream.size() - at + 1);
      endpoint.receive(std::span(stream).subspan(at, size));
      at += size;
    }
    endpoint.receive(std::span(stream).subspan(at));

    ASSERT_EQ(closeRequests, expected.close ? 1 : 0) << channel_test::toHex(stream);
    ASSERT_EQ(written.size(), expected.replies.size()) << channel_test::toHex(stream);
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (expected.replies[i]) {
        ASSERT_EQ(written[i], *expected.replies[i]) << channel_test::toHex(stream);
      } else {
        const auto reply = std::get<ReplyFrame>(MethodCallCodec::decodePayload(channel_test::payloadOf(written[i])));
        ASSERT_EQ(std::get<ReplyError>(reply.outcome).code, "bad-frame") << channel_test::toHex(stream);
      }
    }
  }

  FrameFuzzer fuzzer_{0x5eed'c0de'2024ULL};
  std::shared_ptr<const HostChannel::CallHandler> handler_ = std::make_shared<const HostChannel::CallHandler>(
      [](std::string, ChannelValue argument) -> QCoro::Task<ChannelValue> { co_return argument; });
  std::map<Outcome, int> tally_;
};

TEST_F(ChannelFuzzTest, RandomAndMutatedFramesAreAnsweredOrRefusedNeverCrash) {
  for (int i = 0; i < kRandomCases; ++i) {
    check(fuzzer_.randomFrame());
    if (HasFatalFailure()) return;
  }
  for (int i = 0; i < kMutatedCases; ++i) {
    ChannelBytes stream = fuzzer_.mutated(i % 50 == 0 ? fuzzer_.deepFrame() : fuzzer_.validFrame());
    // Now and then a few frames in one stream, so a bad one must not spoil those before it.
    if (i % 8 == 0) {
      stream = channel_test::concat({fuzzer_.validFrame(), stream, fuzzer_.mutated(fuzzer_.validFrame())});
    }
    check(stream);
    if (HasFatalFailure()) return;
  }

  // Every kind of outcome was reached often, or the fuzzing proves little.
  for (Outcome outcome :
       {Outcome::Echo, Outcome::BadFrameReply, Outcome::IgnoredReply, Outcome::Close, Outcome::Incomplete}) {
    EXPECT_GE(tally_[outcome], 2'000) << "outcome " << static_cast<int>(outcome);
  }
}

}  // namespace
}  // namespace zolt
