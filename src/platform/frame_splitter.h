#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/method_call_codec.h"

namespace zolt {

// Cuts a byte stream into frame payloads as bytes arrive in arbitrary pieces. A length prefix is
// judged as soon as its four bytes are in, so an oversized frame is refused before its body is
// buffered; the buffer never holds more than one frame plus the latest piece.
class FrameSplitter {
 public:
  explicit FrameSplitter(std::size_t maxPayloadSize = MethodCallCodec::kMaxPayloadSize)
      : maxPayloadSize_(maxPayloadSize) {}

  void append(std::span<const std::uint8_t> bytes);

  // The next complete payload; nothing while more bytes are needed or once the stream went bad.
  std::optional<ChannelBytes> next();

  // Why the stream went bad (a length of zero or above the limit); it cannot be trusted after that.
  const std::optional<std::string>& error() const { return error_; }

  std::size_t bufferedSize() const { return buffer_.size() - start_; }

 private:
  std::size_t maxPayloadSize_;
  ChannelBytes buffer_;
  std::size_t start_ = 0;  // bytes before this were handed out already
  std::optional<std::string> error_;
};

}  // namespace zolt
