#include "platform/method_call_codec.h"

#include <algorithm>
#include <bit>

namespace zolt {

namespace {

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
      return false;
    }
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
    if (framed) bytes_.resize(MethodCallCodec::kLengthPrefixSize);
  }

  void byte(std::uint8_t value) { bytes_.push_back(value); }

  void u32(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(value >> shift));
  }

  void u64(std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(value >> shift));
  }

  void count(std::size_t value) {
    if (value > UINT32_MAX) throw CodecError("a string, list or map is too long for the wire");
    u32(static_cast<std::uint32_t>(value));
  }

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
        for (const auto& [key, item] : value.asMap()) {
          this->value(key, depth + 1);
          this->value(item, depth + 1);
        }
        return;
    }
  }

  ChannelBytes frame() && {
    const std::size_t payloadSize = bytes_.size() - MethodCallCodec::kLengthPrefixSize;
    if (payloadSize > MethodCallCodec::kMaxPayloadSize) {
      throw CodecError("payload of " + std::to_string(payloadSize) + " bytes exceeds the limit of " +
                       std::to_string(MethodCallCodec::kMaxPayloadSize) + " bytes");
    }
    for (std::size_t i = 0; i < MethodCallCodec::kLengthPrefixSize; ++i) {
      bytes_[i] = static_cast<std::uint8_t>(payloadSize >> (8 * (3 - i)));
    }
    return std::move(bytes_);
  }

  ChannelBytes bytes() && { return std::move(bytes_); }

 private:
  static void enter(int depth) {
    if (depth >= MethodCallCodec::kMaxDepth) {
      throw CodecError("values nested deeper than " + std::to_string(MethodCallCodec::kMaxDepth) + " levels");
    }
  }

  ChannelBytes bytes_;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }

  std::uint8_t byte(const char* what) {
    need(1, what);
    return bytes_[position_++];
  }

  std::uint32_t u32(const char* what) {
    need(4, what);
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | bytes_[position_++];
    return value;
  }

  std::uint64_t u64(const char* what) {
    need(8, what);
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value = (value << 8) | bytes_[position_++];
    return value;
  }

  ChannelValue value(int depth = 0) {
    const std::size_t start = position_;
    switch (const std::uint8_t tag = byte("a value type")) {
      case kNull: return ChannelValue::null();
      case kTrue: return ChannelValue::boolean(true);
      case kFalse: return ChannelValue::boolean(false);
      case kInt64: return ChannelValue::integer(static_cast<std::int64_t>(u64("an int64")));
      case kFloat64: return ChannelValue::real(std::bit_cast<double>(u64("a float64")));
      case kString: return ChannelValue::string(string(start));
      case kList: {
        enter(depth, start);
        const std::uint32_t count = u32("a list count");
        // Every value takes at least one byte, so a larger count cannot be honest.
        if (count > remaining()) {
          fail("list count " + std::to_string(count) + " at byte " + std::to_string(start) +
               " exceeds the " + std::to_string(remaining()) + " bytes left");
        }
        ChannelValue::List items;
        items.reserve(std::min<std::size_t>(count, kReserveLimit));
        for (std::uint32_t i = 0; i < count; ++i) items.push_back(value(depth + 1));
        return ChannelValue::list(std::move(items));
      }
      case kMap: {
        enter(depth, start);
        const std::uint32_t count = u32("a map count");
        if (std::uint64_t{count} * 2 > remaining()) {
          fail("map count " + std::to_string(count) + " at byte " + std::to_string(start) +
               " needs at least " + std::to_string(std::uint64_t{count} * 2) + " bytes but " +
               std::to_string(remaining()) + " are left");
        }
        ChannelValue::Map entries;
        entries.reserve(std::min<std::size_t>(count, kReserveLimit));
        for (std::uint32_t i = 0; i < count; ++i) {
          ChannelValue key = value(depth + 1);
          ChannelValue item = value(depth + 1);
          entries.emplace_back(std::move(key), std::move(item));
        }
        return ChannelValue::map(std::move(entries));
      }
      default:
        fail("unknown value type " + std::to_string(tag) + " at byte " + std::to_string(start));
    }
  }

  void expectEnd(const char* what) {
    if (remaining() != 0) {
      fail(std::to_string(remaining()) + " unexpected bytes after the " + what + " at byte " +
           std::to_string(position_));
    }
  }

  [[noreturn]] void fail(const std::string& message) const { throw CodecError(message); }

 private:
  void need(std::size_t count, const char* what) const {
    if (remaining() < count) {
      fail("data ends at byte " + std::to_string(bytes_.size()) + " while reading " + what);
    }
  }

  void enter(int depth, std::size_t start) const {
    if (depth >= MethodCallCodec::kMaxDepth) {
      fail("values nested deeper than " + std::to_string(MethodCallCodec::kMaxDepth) + " levels at byte " +
           std::to_string(start));
    }
  }

  std::string string(std::size_t start) {
    const std::uint32_t length = u32("a string length");
    if (length > remaining()) {
      fail("string length " + std::to_string(length) + " at byte " + std::to_string(start) + " exceeds the " +
           std::to_string(remaining()) + " bytes left");
    }
    const auto text = bytes_.subspan(position_, length);
    if (!isValidUtf8(text)) fail("string at byte " + std::to_string(start) + " is not valid UTF-8");
    position_ += length;
    return std::string(text.begin(), text.end());
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

CallFrame decodeCall(Reader& reader) {
  if (reader.remaining() < 4) {
    reader.fail("call frame too short to hold its call id");
  }
  CallFrame call;
  call.id = reader.u32("a call id");
  try {
    const std::size_t methodStart = reader.position();
    ChannelValue method = reader.value();
    if (!method.isString()) {
      reader.fail("method name at byte " + std::to_string(methodStart) + " must be a string, found " +
                  std::string(typeName(method.type())));
    }
    call.method = method.asString();
    call.argument = reader.value();
    reader.expectEnd("call");
  } catch (const CodecError& error) {
    throw CodecError(error.what(), call.id);
  }
  return call;
}

ReplyFrame decodeReply(Reader& reader) {
  ReplyFrame reply;
  reply.id = reader.u32("a reply id");
  const std::size_t statusAt = reader.position();
  switch (const std::uint8_t status = reader.byte("a reply status")) {
    case kSuccess:
      reply.outcome = reader.value();
      break;
    case kFailure: {
      ReplyError error;
      ChannelValue code = reader.value();
      if (!code.isString()) {
        reader.fail("error code must be a string, found " + std::string(typeName(code.type())));
      }
      error.code = code.asString();
      ChannelValue message = reader.value();
      if (message.isString()) {
        error.message = message.asString();
      } else if (!message.isNull()) {
        reader.fail("error message must be a string or null, found " + std::string(typeName(message.type())));
      }
      error.details = reader.value();
      reply.outcome = std::move(error);
      break;
    }
    default:
      reader.fail("reply status at byte " + std::to_string(statusAt) + " must be 0 (success) or 1 (error), found " +
                  std::to_string(status));
  }
  reader.expectEnd("reply");
  return reply;
}

}  // namespace

ChannelBytes MethodCallCodec::encode(const CallFrame& call) {
  Writer writer(true);
  writer.byte(kCallKind);
  writer.u32(call.id);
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

ChannelFrame MethodCallCodec::decodePayload(std::span<const std::uint8_t> payload) {
  if (payload.size() > kMaxPayloadSize) {
    throw CodecError("payload of " + std::to_string(payload.size()) + " bytes exceeds the limit of " +
                     std::to_string(kMaxPayloadSize) + " bytes");
  }
  Reader reader(payload);
  switch (const std::uint8_t kind = reader.byte("the frame kind")) {
    case kCallKind: return decodeCall(reader);
    case kReplyKind: return decodeReply(reader);
    default:
      reader.fail("unknown frame kind " + std::to_string(kind) + " (expected 'C' or 'R')");
  }
}

ChannelBytes MethodCallCodec::encodeValue(const ChannelValue& value) {
  Writer writer(false);
  writer.value(value);
  return std::move(writer).bytes();
}

ChannelValue MethodCallCodec::decodeValue(std::span<const std::uint8_t> bytes) {
  Reader reader(bytes);
  ChannelValue value = reader.value();
  reader.expectEnd("value");
  return value;
}

}  // namespace zolt
