/*
 * Pins the wire format of MethodCallCodec and the way FrameSplitter cuts a byte stream into
 * payloads. Values and frames are compared with bytes written out by hand, so an encoder and
 * decoder that share a mistake cannot hide it from each other. Tables of malformed payloads and
 * strings fix the error text and whether a call id can be recovered. The limits on nesting and
 * payload size are tried at the last accepted value and one step beyond. A frame is a four-byte
 * big-endian length followed by the payload; the codec encodes whole frames but decodes payloads,
 * and the splitter stands between the two.
 */
#include "platform/method_call_codec.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/channel_test_support.h"
#include "platform/frame_splitter.h"

namespace zolt {
namespace {

using channel_test::framed;
using channel_test::hex;
using channel_test::nestedLists;
using channel_test::payloadOf;
using channel_test::text;
using channel_test::toHex;
using ::testing::HasSubstr;

ChannelValue integer(std::int64_t value) { return ChannelValue::integer(value); }

// --- values on the wire --------------------------------------------------------------------------

struct ValueCase {
  // Becomes part of the test's name, so it must be unique within its table and hold only letters,
  // digits and underscores.
  const char* name;
  ChannelValue value;
  const char* bytes;
};

class ValueEncodingTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueEncodingTest, EncodesToExactBytesAndDecodesBack) {
  const ValueCase& c = GetParam();
  // Both sides go through toHex() so that a mismatch prints as readable hex.
  EXPECT_EQ(toHex(MethodCallCodec::encodeValue(c.value)), toHex(hex(c.bytes)));
  EXPECT_EQ(MethodCallCodec::decodeValue(hex(c.bytes)), c.value);
}

// Each value starts with a type byte. Integers and doubles follow as eight big-endian bytes,
// strings, lists and maps with a four-byte length or count. So -2 is 03 and its two's complement,
// and 1.5 is 04 and 3f f8 with six zero bytes. String lengths count bytes: the two characters of
// multibyte_string take 2 + 4 = 6. A map writes key and value in turn, in the order given: "k",
// null, 2, then the list.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueEncodingTest,
    ::testing::Values(
        ValueCase{"null", ChannelValue::null(), "00"}, ValueCase{"true", ChannelValue::boolean(true), "01"},
        ValueCase{"false", ChannelValue::boolean(false), "02"},
        ValueCase{"one", integer(1), "03 00 00 00 00 00 00 00 01"},
        ValueCase{"minus_two", integer(-2), "03 ff ff ff ff ff ff ff fe"},
        ValueCase{"int64_min", integer(std::numeric_limits<std::int64_t>::min()), "03 80 00 00 00 00 00 00 00"},
        ValueCase{"one_and_a_half", ChannelValue::real(1.5), "04 3f f8 00 00 00 00 00 00"},
        ValueCase{"negative_zero", ChannelValue::real(-0.0), "04 80 00 00 00 00 00 00 00"},
        ValueCase{"empty_string", text(""), "05 00 00 00 00"},
        ValueCase{"multibyte_string", text("\xC3\xA9\xF0\x9D\x84\x9E"), "05 00 00 00 06 c3 a9 f0 9d 84 9e"},
        ValueCase{"empty_list", ChannelValue::list({}), "06 00 00 00 00"},
        ValueCase{"list", ChannelValue::list({integer(7), text("a")}),
                  "06 00 00 00 02 03 00 00 00 00 00 00 00 07 05 00 00 00 01 61"},
        ValueCase{"map_in_order_with_any_keys",
                  ChannelValue::map({{text("k"), ChannelValue::null()},
                                     {integer(2), ChannelValue::list({ChannelValue::boolean(true)})}}),
                  "07 00 00 00 02 05 00 00 00 01 6b 00 03 00 00 00 00 00 00 00 02 06 00 00 00 01 01"}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN is unequal even to itself, so this value is checked with isnan() and cannot join the table
// above, which compares for equality.
TEST(MethodCallCodecTest, KeepsTheBitsOfNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ChannelValue decoded = MethodCallCodec::decodeValue(MethodCallCodec::encodeValue(ChannelValue::real(nan)));
  ASSERT_TRUE(decoded.isDouble());
  EXPECT_TRUE(std::isnan(decoded.asDouble()));
}

// --- frames --------------------------------------------------------------------------------------

// The example of docs/host-channel.md.
TEST(MethodCallCodecTest, EncodesAGetResultCallToTheDocumentedBytes) {
  // The length 0x33 is 51 and leaves out its own four bytes: kind 1, id 4, method 1 + 4 + 9 and
  // argument 1 + 4 + 27. The kind 43 is the letter C.
  const ChannelBytes frame = MethodCallCodec::encode(CallFrame{1, "getResult", text(R"({"apiKey":"k","userId":"u"})")});
  EXPECT_EQ(toHex(frame),
            "00 00 00 33 43 00 00 00 01 05 00 00 00 09 67 65 74 52 65 73 75 6c 74 05 00 00 00 1b 7b 22 61 70 69 "
            "4b 65 79 22 3a 22 6b 22 2c 22 75 73 65 72 49 64 22 3a 22 75 22 7d");
}

// Replies have the kind 52, the letter R, then the id and a status byte. Id 258 is 00 00 01 02,
// which shows the byte order. After status 0 comes one value; after status 1 come code, message
// and details, where a missing message is written as null. The error's length is 1 + 4 + 1 + 6 + 1
// + 1 = 14, or 0e.
TEST(MethodCallCodecTest, EncodesRepliesToExactBytes) {
  EXPECT_EQ(toHex(MethodCallCodec::encode(ReplyFrame{258, ChannelValue::null()})), "00 00 00 07 52 00 00 01 02 00 00");
  EXPECT_EQ(toHex(MethodCallCodec::encode(ReplyFrame{1, ReplyError{"e", std::nullopt, ChannelValue::boolean(true)}})),
            "00 00 00 0e 52 00 00 00 01 01 05 00 00 00 01 65 00 01");
}

// The surrounding map takes up one level itself, so kMaxDepth - 1 nested lists bring the whole
// value exactly to the limit. The null key shows that keys need not be strings.
const ChannelValue kRichValue = ChannelValue::map({
    {text("numbers"),
     ChannelValue::list({integer(std::numeric_limits<std::int64_t>::max()), ChannelValue::real(-2.25)})},
    {text("nested"), nestedLists(MethodCallCodec::kMaxDepth - 1)},
    {ChannelValue::null(), text("")},
});

TEST(MethodCallCodecTest, FramesRoundTrip) {
  const std::vector<ChannelFrame> frames = {
      CallFrame{0, "getResult", text("{}")},
      CallFrame{std::numeric_limits<std::uint32_t>::max(), "", kRichValue},
      ReplyFrame{5, kRichValue},
      ReplyFrame{6, ReplyError{"bad-config", "Not JSON", kRichValue}},
      ReplyFrame{7, ReplyError{"x", std::nullopt, ChannelValue::null()}},
  };
  for (const ChannelFrame& frame : frames) {
    // encode() is called with the concrete frame type, so the variant has to be opened first.
    const ChannelBytes bytes = std::visit([](const auto& f) { return MethodCallCodec::encode(f); }, frame);
    // decodePayload() expects the bytes after the length prefix, which payloadOf() supplies.
    EXPECT_EQ(MethodCallCodec::decodePayload(payloadOf(bytes)), frame) << toHex(bytes);
  }
}

// --- what decoding refuses -------------------------------------------------------------------

struct RejectCase {
  const char* name;
  const char* payload;
  // Only a part of the message has to match, so a case can leave out wording it does not care
  // about.
  const char* error;
  std::optional<std::uint32_t> callId;  // set when the caller can still be answered
};

class RejectionTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectionTest, RefusesWithAClearError) {
  const RejectCase& c = GetParam();
  try {
    MethodCallCodec::decodePayload(hex(c.payload));
    FAIL() << "accepted " << c.payload;
  } catch (const CodecError& error) {
    EXPECT_THAT(error.what(), HasSubstr(c.error));
    // Cases with an empty callId are checked too: the error must then carry no id at all.
    EXPECT_EQ(error.callId(), c.callId);
  }
}

// A call with id 7 and method "m", ready for an argument.
#define CALL7 "43 00 00 00 07 05 00 00 00 01 6d "

// CALL7 fills bytes 0 to 10: kind at 0, id at 1, method type at 5, its length at 6 and "m" at 10.
// The argument thus starts at byte 11, the offset in most of these messages. Once the first five
// bytes are there, an error in a call carries id 7; errors in replies carry none. Counts are held
// against the bytes left, at one byte for a list item and two for a map entry: two entries need 4
// bytes, and 3 are refused.
INSTANTIATE_TEST_SUITE_P(
    Payloads, RejectionTest,
    ::testing::Values(
        RejectCase{"empty", "", "data ends at byte 0 while reading the frame kind", {}},
        RejectCase{"unknown_kind", "41 00", "unknown frame kind 65", {}},
        RejectCase{"call_without_full_id", "43 00 00 07", "too short to hold its call id", {}},
        RejectCase{"call_without_method", "43 00 00 00 07", "data ends at byte 5 while reading a value type", 7},
        RejectCase{"method_not_a_string", "43 00 00 00 07 00 00", "method name at byte 5 must be a string, found null",
                   7},
        RejectCase{"call_without_argument", CALL7, "data ends at byte 11", 7},
        RejectCase{"trailing_byte", CALL7 "00 00", "1 unexpected bytes after the call at byte 12", 7},
        RejectCase{"unknown_value_type", CALL7 "08", "unknown value type 8 at byte 11", 7},
        RejectCase{"truncated_int", CALL7 "03 00 00", "while reading an int64", 7},
        RejectCase{"string_longer_than_frame", CALL7 "05 00 00 00 09 61",
                   "string length 9 at byte 11 exceeds the 1 bytes left", 7},
        RejectCase{"invalid_utf8", CALL7 "05 00 00 00 02 c3 28", "string at byte 11 is not valid UTF-8", 7},
        RejectCase{"list_count_beyond_frame", CALL7 "06 ff ff ff ff 00",
                   "list count 4294967295 at byte 11 exceeds the 1 bytes left", 7},
        RejectCase{"map_count_beyond_frame", CALL7 "07 00 00 00 02 00 00 00",
                   "map count 2 at byte 11 needs at least 4 bytes but 3 are left", 7},
        RejectCase{"reply_without_status", "52 00 00 00 01", "while reading a reply status", {}},
        RejectCase{"reply_bad_status",
                   "52 00 00 00 01 02 00",
                   "reply status at byte 5 must be 0 (success) or 1 (error), found 2",
                   {}},
        RejectCase{"error_code_not_a_string",
                   "52 00 00 00 01 01 00 00 00",
                   "error code at byte 6 must be a string, found null",
                   {}},
        RejectCase{"error_message_not_text",
                   "52 00 00 00 01 01 05 00 00 00 01 65 01 00",
                   "error message at byte 12 must be a string or null, found bool",
                   {}},
        RejectCase{"reply_trailing_byte", "52 00 00 00 01 00 00 00", "1 unexpected bytes after the reply", {}}),
    [](const auto& info) { return std::string(info.param.name); });

#undef CALL7

struct Utf8Case {
  const char* name;
  // The string's content alone; the test adds the type byte and the length.
  const char* bytes;
  bool valid;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, StringsMustBeStrictUtf8BothWays) {
  const Utf8Case& c = GetParam();
  const ChannelBytes raw = hex(c.bytes);
  // Built outside EXPECT_THROW, so that for bad bytes the refusal has to come from the codec and
  // not from making the value.
  const ChannelValue value = text(std::string(raw.begin(), raw.end()));
  ChannelBytes wire = hex("05");
  // Writes the length with its highest byte first; the cast keeps the low eight bits of each
  // shift. A size of 3 gives 00 00 00 03.
  for (int shift = 24; shift >= 0; shift -= 8) wire.push_back(static_cast<std::uint8_t>(raw.size() >> shift));
  wire.insert(wire.end(), raw.begin(), raw.end());

  if (c.valid) {
    EXPECT_EQ(MethodCallCodec::decodeValue(wire), value);
    EXPECT_EQ(MethodCallCodec::encodeValue(value), wire);
  } else {
    EXPECT_THROW(MethodCallCodec::decodeValue(wire), CodecError);
    EXPECT_THROW(MethodCallCodec::encodeValue(value), CodecError);
  }
}

// Several cases sit on either side of a border: ed 9f bf is U+D7FF and ed a0 80 the first
// surrogate, U+D800; f4 8f bf bf is U+10FFFF and f4 90 80 80 one beyond it. Overlong forms spell a
// small code point with too many bytes, as c0 80 does for zero.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Test,
    ::testing::Values(Utf8Case{"ascii", "41 7a", true}, Utf8Case{"two_bytes", "c3 a9", true},
                      Utf8Case{"three_bytes", "e2 82 ac", true}, Utf8Case{"last_before_surrogates", "ed 9f bf", true},
                      Utf8Case{"four_bytes", "f0 9d 84 9e", true}, Utf8Case{"highest_code_point", "f4 8f bf bf", true},
                      Utf8Case{"lone_continuation", "80", false}, Utf8Case{"overlong_two_bytes", "c0 80", false},
                      Utf8Case{"overlong_three_bytes", "e0 80 80", false},
                      Utf8Case{"overlong_four_bytes", "f0 80 80 80", false}, Utf8Case{"surrogate", "ed a0 80", false},
                      Utf8Case{"above_highest_code_point", "f4 90 80 80", false},
                      Utf8Case{"truncated_sequence", "e2 82", false}, Utf8Case{"bad_continuation", "e2 28 a1", false},
                      Utf8Case{"invalid_byte", "ff", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MethodCallCodecTest, NestingIsLimitedTheSameWayBothWays) {
  const ChannelValue deepest = nestedLists(MethodCallCodec::kMaxDepth);
  EXPECT_EQ(MethodCallCodec::decodeValue(MethodCallCodec::encodeValue(deepest)), deepest);

  const ChannelValue tooDeep = nestedLists(MethodCallCodec::kMaxDepth + 1);
  EXPECT_THROW(MethodCallCodec::encodeValue(tooDeep), CodecError);
  ChannelBytes wire;
  // The encoder refuses such a value, so its bytes are put together here. The loop includes
  // kMaxDepth and so writes 65 one-item lists for a limit of 64; the null pushed afterwards is the
  // innermost item.
  for (int i = 0; i <= MethodCallCodec::kMaxDepth; ++i) {
    const ChannelBytes level = hex("06 00 00 00 01");
    wire.insert(wire.end(), level.begin(), level.end());
  }
  wire.push_back(0);
  try {
    MethodCallCodec::decodeValue(wire);
    FAIL() << "accepted " << MethodCallCodec::kMaxDepth + 1 << " levels";
  } catch (const CodecError& error) {
    EXPECT_THAT(error.what(), HasSubstr("nested deeper than 64 levels"));
  }
}

TEST(MethodCallCodecTest, PayloadSizeIsLimited) {
  // 'C', id, method "m" (6 bytes), string type and length: 16 bytes besides the text.
  const std::size_t fits = MethodCallCodec::kMaxPayloadSize - 16;
  const ChannelBytes frame = MethodCallCodec::encode(CallFrame{1, "m", text(std::string(fits, 'a'))});
  // The limit covers the payload only; the length prefix comes on top of it.
  EXPECT_EQ(frame.size(), MethodCallCodec::kLengthPrefixSize + MethodCallCodec::kMaxPayloadSize);
  try {
    MethodCallCodec::encode(CallFrame{1, "m", text(std::string(fits + 1, 'a'))});
    FAIL() << "encoded an oversized payload";
  } catch (const CodecError& error) {
    EXPECT_THAT(error.what(), HasSubstr("exceeds the limit of 16777216 bytes"));
  }
}

// --- splitting a stream ----------------------------------------------------------------------

TEST(FrameSplitterTest, CutsAStreamFedInAnyPiecesIntoPayloads) {
  const ChannelBytes first = MethodCallCodec::encode(CallFrame{1, "a", text("x")});
  const ChannelBytes second = MethodCallCodec::encode(ReplyFrame{2, ChannelValue::null()});
  const ChannelBytes stream = channel_test::concat({first, second});
  // The stream is 21 + 11 = 32 bytes long. Pieces of 1 and 3 cut even the length prefix apart, 5
  // does not line up with the frame border, and 64 delivers both frames at once.
  for (std::size_t pieceSize : {1, 3, 5, 64}) {
    FrameSplitter splitter;
    std::vector<ChannelBytes> payloads;
    for (std::size_t at = 0; at < stream.size(); at += pieceSize) {
      // The last piece may be shorter: with pieces of 5, only 2 bytes are left at offset 30, and a
      // longer subspan would reach past the end.
      splitter.append(std::span(stream).subspan(at, std::min(pieceSize, stream.size() - at)));
      while (auto payload = splitter.next()) payloads.push_back(*payload);
    }
    EXPECT_THAT(payloads, ::testing::ElementsAre(payloadOf(first), payloadOf(second))) << "pieces of " << pieceSize;
    EXPECT_EQ(splitter.bufferedSize(), 0u);
  }
}

TEST(FrameSplitterTest, JudgesTheLengthBeforeTheBodyArrives) {
  struct Case {
    const char* prefix;
    const char* error;
  };
  for (const Case& c : {Case{"00 00 00 00", "frame length is 0"},
                        Case{"01 00 00 01", "frame length 16777217 exceeds the limit of 16777216 bytes"},
                        Case{"ff ff ff ff", "exceeds the limit"}}) {
    FrameSplitter splitter;
    splitter.append(hex(c.prefix));
    // next() gives nullopt both when more bytes are needed and when the stream is broken; error()
    // tells the two apart.
    EXPECT_EQ(splitter.next(), std::nullopt);
    EXPECT_THAT(splitter.error().value_or("accepted"), HasSubstr(c.error)) << c.prefix;
    // Nothing after a bad length can be read.
    splitter.append(MethodCallCodec::encode(CallFrame{1, "m", ChannelValue()}));
    EXPECT_EQ(splitter.next(), std::nullopt);
  }
  FrameSplitter splitter;
  splitter.append(hex("01 00 00 00 43"));  // exactly the limit: wait for the rest
  EXPECT_EQ(splitter.next(), std::nullopt);
  EXPECT_EQ(splitter.error(), std::nullopt);
}

}  // namespace
}  // namespace zolt
