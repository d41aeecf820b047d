/*
 * Cuts a byte stream into payloads, each preceded by its length. append() collects bytes and
 * next() hands out one complete payload per call; start_ marks how far the buffer has been
 * consumed. A bad length sets error_ for good, since the start of the next frame is then unknown.
 */
#include "platform/frame_splitter.h"

namespace zolt {

void FrameSplitter::append(std::span<const std::uint8_t> bytes) {
  if (error_) return;  // nothing after a bad length can be read
  // Drop what was handed out before growing, so a long stream does not accumulate.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
  start_ = 0;
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<ChannelBytes> FrameSplitter::next() {
  constexpr std::size_t kPrefix = MethodCallCodec::kLengthPrefixSize;
  if (error_ || bufferedSize() < kPrefix) return std::nullopt;

  std::size_t length = 0;
  // Most significant byte first: a prefix ending in 1, 2 with zeros before gives 1 * 256 + 2 =
  // 258.
  for (std::size_t i = 0; i < kPrefix; ++i) length = (length << 8) | buffer_[start_ + i];
  if (length == 0) {
    error_ = "frame length is 0; a payload needs at least its kind byte";
    return std::nullopt;
  }
  // Checked before waiting for the payload, so an oversized frame is refused once its prefix is
  // in.
  if (length > maxPayloadSize_) {
    error_ = "frame length " + std::to_string(length) + " exceeds the limit of " + std::to_string(maxPayloadSize_) +
             " bytes";
    return std::nullopt;
  }
  // The subtraction cannot wrap, as a full prefix is known to be there. start_ has not moved, so
  // the next call reads the same prefix again.
  if (bufferedSize() - kPrefix < length) return std::nullopt;

  const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + kPrefix);
  ChannelBytes payload(begin, begin + static_cast<std::ptrdiff_t>(length));
  start_ += kPrefix + length;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  return payload;
}

}  // namespace zolt
