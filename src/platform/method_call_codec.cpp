/*
 * Turns calls, replies and lone values into bytes and back. Writer appends to one growing buffer
 * and throws CodecError as soon as a value cannot be sent; for a frame it leaves room for the
 * length prefix up front and fills it in last. Reader walks a cursor over bytes it does not own
 * and reports failure as false plus a message, which the decode functions wrap in a CodecError.
 * Both recurse through lists and maps with the same depth limit and share the UTF-8 check, so a
 * change to one side's rules has to be made on the other too.
 */
#include "platform/method_call_codec.h"

#include <algorithm>
#include <bit>

namespace zolt {

namespace {

// These numbers are the wire format itself, so renumbering one breaks every peer that keeps the
// old table. The enum is unscoped so that a tag converts to the byte written and can label the
// cases of the switch that reads it.
enum ValueTag : std::uint8_t {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt64 = 3,
  kFloat64 = 4,
  kString = 5,
  kList = 6,
  kMap = 7,
};

constexpr std::uint8_t kCallKind = 'C';
constexpr std::uint8_t kReplyKind = 'R';
constexpr std::uint8_t kSuccess = 0;
constexpr std::uint8_t kFailure = 1;
// A count is only a claim until its items are read: grow past this as they actually arrive.
constexpr std::size_t kReserveLimit = 1024;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::span<const std::uint8_t> text) {
  // Each round consumes one whole character. The lead byte fixes the length and the range allowed
  // for the second byte; later bytes take the full 0x80 to 0xBF. For E2 82 AC the length is 3, 82
  // lies within 80 to BF, AC passes the loop, and i moves on by 3. Empty text is valid.
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint8_t lead = text[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      // Reached by a continuation byte in lead position (80 to BF), by C0 and C1, which could only
      // start overlong forms, and by F5 and above.
      return false;
    }
    // Must come before text[i + 1] is read: a character cut off at the end of the text would
    // otherwise be read past the span.
    if (text.size() - i < length) return false;
    if (text[i + 1] < low || text[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (text[i + k] < 0x80 || text[i + k] > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class Writer {
 public:
  explicit Writer(bool framed) {
    // The prefix bytes stay zero until frame() knows the payload size. Reserving them now avoids
    // shifting the whole payload later.
    if (framed) bytes_.resize(MethodCallCodec::kLengthPrefixSize);
  }

  void byte(std::uint8_t value) { bytes_.push_back(value); }

  void u32(std::uint32_t value) {
    // Highest byte first, whatever the machine's own byte order: 258 goes out as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(value >> shift));
  }

  void u64(std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(value >> shift));
  }

  void count(std::size_t value) {
    // Checked before the cast below, which would silently drop the high bits and announce a
    // shorter item than the one that follows.
    if (value > UINT32_MAX) throw CodecError("a string, list or map is too long for the wire");
    u32(static_cast<std::uint32_t>(value));
  }

  // Writes the type byte, then the data, calling itself for the contents of containers with depth
  // one higher. A throw can leave a half-written value in bytes_, so a Writer that has thrown must
  // be discarded.
  void value(const ChannelValue& value, int depth = 0) {
    switch (value.type()) {
      case ChannelValue::Type::Null: byte(kNull); return;
      case ChannelValue::Type::Bool: byte(value.asBool() ? kTrue : kFalse); return;
      case ChannelValue::Type::Int:
        byte(kInt64);
        u64(static_cast<std::uint64_t>(value.asInt()));
        return;
      case ChannelValue::Type::Double:
        byte(kFloat64);
        // Sends the bit pattern rather than a converted number, so -0.0, infinities and NaNs go
        // out unchanged.
        u64(std::bit_cast<std::uint64_t>(value.asDouble()));
        return;
      case ChannelValue::Type::String: {
        const std::string& text = value.asString();
        if (!isValidUtf8(bytesOf(text))) throw CodecError("a string value is not valid UTF-8");
        byte(kString);
        count(text.size());
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return;
      }
      case ChannelValue::Type::List:
        enter(depth);
        byte(kList);
        count(value.asList().size());
        for (const ChannelValue& item : value.asList()) this->value(item, depth + 1);
        return;
      case ChannelValue::Type::Map:
        enter(depth);
        byte(kMap);
        count(value.asMap().size());
        // Keys are full values, not just strings, and count towards the depth like items do.
        // Entries go out in the order the map yields them, key first, with no check for
        // duplicates.
        for (const auto& [key, item] : value.asMap()) {
          this->value(key, depth + 1);
          this->value(item, depth + 1);
        }
        return;
    }
  }

  // Only for a Writer built with framed set: otherwise the first four bytes would be data and get
  // overwritten. The limit applies to the payload alone, so a full frame may be four bytes longer.
  ChannelBytes frame() && {
    const std::size_t payloadSize = bytes_.size() - MethodCallCodec::kLengthPrefixSize;
    if (payloadSize > MethodCallCodec::kMaxPayloadSize) {
      throw CodecError("payload of " + std::to_string(payloadSize) + " bytes exceeds the limit of " +
                       std::to_string(MethodCallCodec::kMaxPayloadSize) + " bytes");
    }
    for (std::size_t i = 0; i < MethodCallCodec::kLengthPrefixSize; ++i) {
      // Big-endian by index: i = 0 takes the top byte (shift 24), i = 3 the lowest (shift 0). A
      // payload of 300 bytes gives 00 00 01 2C.
      bytes_[i] = static_cast<std::uint8_t>(payloadSize >> (8 * (3 - i)));
    }
    return std::move(bytes_);
  }

  ChannelBytes bytes() && { return std::move(bytes_); }

 private:
  static void enter(int depth) {
    // The outermost value has depth 0, so 64 containers inside one another (depths 0 to 63) pass
    // and a 65th throws. Scalars do not come through here and may sit inside the 64th.
    if (depth >= MethodCallCodec::kMaxDepth) {
      throw CodecError("values nested deeper than " + std::to_string(MethodCallCodec::kMaxDepth) + " levels");
    }
  }

  ChannelBytes bytes_;
};

// Reads without throwing, since bad bytes from a peer are routine: a failed read returns false and
// leaves its error behind for the caller to report.
class Reader {
 public:
  // Keeps a view, not a copy: the bytes must outlive the Reader.
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }
  const std::string& error() const { return error_; }

  // Returns false so that a check can record its message and give up in one expression, as in
  // "return fail(...)" or "ok || fail(...)".
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool byte(std::uint8_t& out, const char* what) {
    if (!need(1, what)) return false;
    out = bytes_[position_++];
    return true;
  }

  bool u32(std::uint32_t& out, const char* what) {
    if (!need(4, what)) return false;
    // Cleared first because the loop shifts earlier bytes up and adds the next one below: 00 00 01
    // 02 builds 0, 0, 1, 258.
    out = 0;
    for (int i = 0; i < 4; ++i) out = (out << 8) | bytes_[position_++];
    return true;
  }

  bool u64(std::uint64_t& out, const char* what) {
    if (!need(8, what)) return false;
    out = 0;
    for (int i = 0; i < 8; ++i) out = (out << 8) | bytes_[position_++];
    return true;
  }

  // Assigns out only once the whole value has been read. A failure does not rewind the cursor, so
  // reading cannot resume after it.
  bool value(ChannelValue& out, int depth = 0) {
    // Taken before the type byte is consumed, so that messages point at where the value begins.
    const std::size_t start = position_;
    std::uint8_t tag = 0;
    if (!byte(tag, "a value type")) return false;
    std::uint64_t bits = 0;
    switch (tag) {
      case kNull: out = ChannelValue::null(); return true;
      case kTrue: out = ChannelValue::boolean(true); return true;
      case kFalse: out = ChannelValue::boolean(false); return true;
      case kInt64:
        if (!u64(bits, "an int64")) return false;
        out = ChannelValue::integer(static_cast<std::int64_t>(bits));
        return true;
      case kFloat64:
        if (!u64(bits, "a float64")) return false;
        out = ChannelValue::real(std::bit_cast<double>(bits));
        return true;
      case kString: return string(out, start);
      case kList: return list(out, depth, start);
      case kMap: return map(out, depth, start);
      default: return fail("unknown value type " + std::to_string(tag) + " at byte " + std::to_string(start));
    }
  }

  bool expectEnd(const char* what) {
    if (remaining() == 0) return true;
    return fail(std::to_string(remaining()) + " unexpected bytes after the " + what + " at byte " +
                std::to_string(position_));
  }

 private:
  bool need(std::size_t count, const char* what) {
    // Compares with what is left instead of adding count to the position, a sum that could
    // overflow.
    if (remaining() >= count) return true;
    return fail("data ends at byte " + std::to_string(bytes_.size()) + " while reading " + what);
  }

  bool enter(int depth, std::size_t start) {
    if (depth < MethodCallCodec::kMaxDepth) return true;
    return fail("values nested deeper than " + std::to_string(MethodCallCodec::kMaxDepth) + " levels at byte " +
                std::to_string(start));
  }

  bool string(ChannelValue& out, std::size_t start) {
    std::uint32_t length = 0;
    if (!u32(length, "a string length")) return false;
    // Tested before anything is allocated, so a length of 4 GB in a short payload costs nothing.
    if (length > remaining()) {
      return fail("string length " + std::to_string(length) + " at byte " + std::to_string(start) + " exceeds the " +
                  std::to_string(remaining()) + " bytes left");
    }
    const auto text = bytes_.subspan(position_, length);
    if (!isValidUtf8(text)) return fail("string at byte " + std::to_string(start) + " is not valid UTF-8");
    position_ += length;
    out = ChannelValue::string(std::string(text.begin(), text.end()));
    return true;
  }

  bool list(ChannelValue& out, int depth, std::size_t start) {
    std::uint32_t count = 0;
    if (!enter(depth, start) || !u32(count, "a list count")) return false;
    // Every value takes at least one byte, so a larger count cannot be honest.
    if (count > remaining()) {
      return fail("list count " + std::to_string(count) + " at byte " + std::to_string(start) + " exceeds the " +
                  std::to_string(remaining()) + " bytes left");
    }
    ChannelValue::List items;
    // A count of 1,000,000 backed by enough bytes still reserves 1024 slots at first; the vector
    // grows from there only as items decode.
    items.reserve(std::min<std::size_t>(count, kReserveLimit));
    for (std::uint32_t i = 0; i < count; ++i) {
      // The item is decoded in place. The reference stays valid during the nested call, since that
      // fills containers of its own and does not touch this vector.
      if (!value(items.emplace_back(), depth + 1)) return false;
    }
    out = ChannelValue::list(std::move(items));
    return true;
  }

  bool map(ChannelValue& out, int depth, std::size_t start) {
    std::uint32_t count = 0;
    if (!enter(depth, start) || !u32(count, "a map count")) return false;
    // An entry takes at least two bytes, one for the key and one for the value. The product is
    // made in 64 bits because in 32 a count of 0x80000000 would double to 0 and pass.
    if (std::uint64_t{count} * 2 > remaining()) {
      return fail("map count " + std::to_string(count) + " at byte " + std::to_string(start) + " needs at least " +
                  std::to_string(std::uint64_t{count} * 2) + " bytes but " + std::to_string(remaining()) + " are left");
    }
    ChannelValue::Map entries;
    entries.reserve(std::min<std::size_t>(count, kReserveLimit));
    for (std::uint32_t i = 0; i < count; ++i) {
      auto& [key, item] = entries.emplace_back();
      if (!value(key, depth + 1) || !value(item, depth + 1)) return false;
    }
    out = ChannelValue::map(std::move(entries));
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  std::string error_;
};

// Offsets count from the start of the payload. In a call the kind is byte 0 and the id bytes 1 to
// 4, so a wrong method name is reported at byte 5.
std::string mustBe(const char* what, std::size_t at, const char* expected, const ChannelValue& found) {
  return std::string(what) + " at byte " + std::to_string(at) + " must be " + expected + ", found " +
         std::string(typeName(found.type()));
}

// Expects the kind byte to be consumed already. Once the id is read, later errors carry it so the
// caller can be answered; an error before that has no id to give.
MethodCallCodec::Decoded decodeCall(Reader& reader) {
  CallFrame call;
  if (!reader.u32(call.id, "a call id")) return CodecError("call frame too short to hold its call id");
  const std::size_t methodAt = reader.position();
  ChannelValue method;
  // The && chain stops at the first failure, which keeps that failure's message in the reader, and
  // looks at the method's type only after it was read.
  const bool read = reader.value(method) &&
                    (method.isString() || reader.fail(mustBe("method name", methodAt, "a string", method))) &&
                    reader.value(call.argument) && reader.expectEnd("call");
  if (!read) return CodecError(reader.error(), call.id);
  call.method = method.asString();
  return ChannelFrame(std::move(call));
}

// Errors here carry no call id even when the reply's id was read: callId() marks a call that
// awaits an answer, and a reply awaits none.
MethodCallCodec::Decoded decodeReply(Reader& reader) {
  ReplyFrame reply;
  if (!reader.u32(reply.id, "a reply id")) return CodecError(reader.error());
  const std::size_t statusAt = reader.position();
  std::uint8_t status = 0;
  if (!reader.byte(status, "a reply status")) return CodecError(reader.error());
  if (status == kSuccess) {
    ChannelValue value;
    if (!reader.value(value)) return CodecError(reader.error());
    reply.outcome = std::move(value);
  } else if (status == kFailure) {
    ReplyError error;
    ChannelValue code;
    ChannelValue message;
    const std::size_t codeAt = reader.position();
    bool read = reader.value(code) && (code.isString() || reader.fail(mustBe("error code", codeAt, "a string", code)));
    const std::size_t messageAt = reader.position();
    // If the code was already rejected, read is false and the rest is skipped, leaving the first
    // message in place.
    read = read && reader.value(message) &&
           (message.isString() || message.isNull() ||
            reader.fail(mustBe("error message", messageAt, "a string or null", message))) &&
           reader.value(error.details);
    if (!read) return CodecError(reader.error());
    error.code = code.asString();
    // Null leaves the message absent, which differs from an empty string; encode writes an absent
    // message as null in turn.
    if (message.isString()) error.message = message.asString();
    reply.outcome = std::move(error);
  } else {
    return CodecError("reply status at byte " + std::to_string(statusAt) + " must be 0 (success) or 1 (error), found " +
                      std::to_string(status));
  }
  // Shared by both outcomes: bytes left over after a well-formed reply still make it an error.
  if (!reader.expectEnd("reply")) return CodecError(reader.error());
  return ChannelFrame(std::move(reply));
}

}  // namespace

ChannelBytes MethodCallCodec::encode(const CallFrame& call) {
  Writer writer(true);
  writer.byte(kCallKind);
  writer.u32(call.id);
  // Sent as an ordinary string value, so the method name gets its type byte, length and UTF-8
  // check from the same code as any other string.
  writer.value(ChannelValue::string(call.method));
  writer.value(call.argument);
  return std::move(writer).frame();
}

ChannelBytes MethodCallCodec::encode(const ReplyFrame& reply) {
  Writer writer(true);
  writer.byte(kReplyKind);
  writer.u32(reply.id);
  if (const auto* value = std::get_if<ChannelValue>(&reply.outcome)) {
    writer.byte(kSuccess);
    writer.value(*value);
  } else {
    const auto& error = std::get<ReplyError>(reply.outcome);
    writer.byte(kFailure);
    writer.value(ChannelValue::string(error.code));
    writer.value(error.message ? ChannelValue::string(*error.message) : ChannelValue::null());
    writer.value(error.details);
  }
  return std::move(writer).frame();
}

MethodCallCodec::Decoded MethodCallCodec::tryDecodePayload(std::span<const std::uint8_t> payload) {
  if (payload.size() > kMaxPayloadSize) {
    return CodecError("payload of " + std::to_string(payload.size()) + " bytes exceeds the limit of " +
                      std::to_string(kMaxPayloadSize) + " bytes");
  }
  Reader reader(payload);
  std::uint8_t kind = 0;
  // An empty payload ends here, as data that ends at byte 0.
  if (!reader.byte(kind, "the frame kind")) return CodecError(reader.error());
  switch (kind) {
    case kCallKind: return decodeCall(reader);
    case kReplyKind: return decodeReply(reader);
    default: return CodecError("unknown frame kind " + std::to_string(kind) + " (expected 'C' or 'R')");
  }
}

ChannelFrame MethodCallCodec::decodePayload(std::span<const std::uint8_t> payload) {
  Decoded decoded = tryDecodePayload(payload);
  // Throws a copy of the CodecError, call id included.
  if (auto* error = std::get_if<CodecError>(&decoded)) throw *error;
  return std::get<ChannelFrame>(std::move(decoded));
}

// Without a prefix there is no frame() step, and kMaxPayloadSize is not applied; the depth and
// UTF-8 rules still are.
ChannelBytes MethodCallCodec::encodeValue(const ChannelValue& value) {
  Writer writer(false);
  writer.value(value);
  return std::move(writer).bytes();
}

ChannelValue MethodCallCodec::decodeValue(std::span<const std::uint8_t> bytes) {
  Reader reader(bytes);
  ChannelValue value;
  // The value must fill the bytes exactly; empty input fails on its missing type byte.
  if (!reader.value(value) || !reader.expectEnd("value")) throw CodecError(reader.error());
  return value;
}

}  // namespace zolt
