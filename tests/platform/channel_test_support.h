/*
 * Builds and takes apart raw channel frames, so that tests can state bytes as hex text and compare
 * them in the same form. A frame is a length prefix followed by its payload: framed() adds the
 * prefix and payloadOf() removes it. failureOf() turns a failed call into a PlatformException that
 * can be compared.
 */
#pragma once

// Small helpers shared by the host channel tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <optional>

#include <gtest/gtest.h>
#include <QCoro/QCoroTask>

#include "platform/channel_value.h"
#include "platform/method_call_codec.h"
#include "platform/platform_exception.h"
#include "support/task_outcome.h"

namespace zolt::channel_test {

// "00 0a FF" -> bytes; blanks are ignored.
inline ChannelBytes hex(std::string_view text) {
  ChannelBytes bytes;
  // The first digit of a pair waits here; -1 means none is waiting. Blanks may therefore stand
  // anywhere, and a lone last digit adds no byte.
  int high = -1;
  for (char c : text) {
    if (c == ' ') continue;
    // Setting bit 0x20 turns capitals into small letters: 'F' becomes 'f', and 'f' - 'a' + 10 is
    // 15. Other characters are not checked for.
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

inline std::string toHex(const ChannelBytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

inline ChannelBytes framed(const ChannelBytes& payload) {
  ChannelBytes frame;
  const auto size = static_cast<std::uint32_t>(payload.size());
  // Highest byte first: a payload of 18 bytes gets the prefix 00 00 00 12.
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<std::uint8_t>(size >> shift));
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

inline ChannelBytes payloadOf(const ChannelBytes& frame) {
  // The frame must hold at least the prefix; its stated length is not compared with the real one.
  return ChannelBytes(frame.begin() + MethodCallCodec::kLengthPrefixSize, frame.end());
}

inline ChannelBytes concat(std::initializer_list<ChannelBytes> parts) {
  ChannelBytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline ChannelValue text(std::string value) { return ChannelValue::string(std::move(value)); }

// count lists, one inside the other, around null.
inline ChannelValue nestedLists(int count) {
  ChannelValue value;
  // Wraps from the inside out: a count of 2 gives [[null]], and 0 leaves the plain null.
  for (int i = 0; i < count; ++i) value = ChannelValue::list({value});
  return value;
}

inline ChannelBytes successReply(std::uint32_t id, ChannelValue value) {
  return MethodCallCodec::encode(ReplyFrame{id, std::move(value)});
}

// The PlatformException a call fails with.
inline PlatformException failureOf(QCoro::Task<ChannelValue> task) {
  const auto outcome = outcomeOf(std::move(task));
  if (!outcome.error) {
    ADD_FAILURE() << "the call succeeded";
    return PlatformException("none");
  }
  try {
    std::rethrow_exception(outcome.error);
  } catch (const PlatformException& error) {
    return error;
  } catch (...) {
    ADD_FAILURE() << "failed with another exception: " << outcome.text();
    return PlatformException("unexpected");
  }
}

}  // namespace zolt::channel_test
