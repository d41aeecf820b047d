#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/channel_value.h"

namespace zolt {

using ChannelBytes = std::vector<std::uint8_t>;

struct CallFrame {
  std::uint32_t id = 0;
  std::string method;
  ChannelValue argument;

  bool operator==(const CallFrame&) const = default;
};

struct ReplyError {
  std::string code;
  std::optional<std::string> message;
  ChannelValue details;

  bool operator==(const ReplyError&) const = default;
};

struct ReplyFrame {
  std::uint32_t id = 0;
  std::variant<ChannelValue, ReplyError> outcome;  // success value or error

  bool operator==(const ReplyFrame&) const = default;
};

using ChannelFrame = std::variant<CallFrame, ReplyFrame>;

// Bytes that do not follow the wire format, or a value that cannot be put on the wire.
class CodecError : public std::runtime_error {
 public:
  explicit CodecError(const std::string& message, std::optional<std::uint32_t> callId = std::nullopt)
      : std::runtime_error(message), callId_(callId) {}

  // Set when the bytes were a call whose id could still be read, so the caller can be answered.
  std::optional<std::uint32_t> callId() const { return callId_; }

 private:
  std::optional<std::uint32_t> callId_;
};

// The host channel's wire format. A frame is a 4-byte big-endian payload length and the payload.
// Payloads: 'C' id method argument | 'R' id 0 value | 'R' id 1 code message details, where id is a
// big-endian uint32 and the rest are values: a type byte (0 null, 1 true, 2 false, 3 int64,
// 4 float64, 5 string, 6 list, 7 map) then big-endian data; strings are a uint32 byte length and
// UTF-8, lists a uint32 count and values, maps a uint32 count and key/value pairs.
//
// Decoding is strict and encoding refuses what decoding would refuse, so whatever one side sends
// the other can read.
class MethodCallCodec {
 public:
  static constexpr std::size_t kMaxPayloadSize = 16 * 1024 * 1024;
  static constexpr std::size_t kLengthPrefixSize = 4;
  // Containers nested in containers: a list holding a list is depth 2.
  static constexpr int kMaxDepth = 64;

  // Whole frames, length prefix included. Throw CodecError for a string that is not UTF-8, values
  // nested deeper than kMaxDepth or a payload over kMaxPayloadSize.
  static ChannelBytes encode(const CallFrame& call);
  static ChannelBytes encode(const ReplyFrame& reply);

  using Decoded = std::variant<ChannelFrame, CodecError>;

  // Decodes one payload (without its length prefix); every byte must belong to the frame. Hands
  // the error back rather than throwing it: a peer's bad bytes are routine, not exceptional.
  static Decoded tryDecodePayload(std::span<const std::uint8_t> payload);
  // The same, throwing the CodecError.
  static ChannelFrame decodePayload(std::span<const std::uint8_t> payload);

  // A lone value, as it appears inside a payload.
  static ChannelBytes encodeValue(const ChannelValue& value);
  static ChannelValue decodeValue(std::span<const std::uint8_t> bytes);
};

}  // namespace zolt
