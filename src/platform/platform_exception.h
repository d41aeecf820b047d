#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/channel_value.h"

namespace zolt {

// An error of the channel layer itself: an error reply from the other side, or a call that could
// not be delivered. Carries what an error reply carries on the wire.
class PlatformException : public std::exception {
 public:
  explicit PlatformException(std::string code, std::optional<std::string> message = std::nullopt,
                             ChannelValue details = {})
      : code_(std::move(code)), message_(std::move(message)), details_(std::move(details)) {}

  const std::string& code() const noexcept { return code_; }
  const std::optional<std::string>& message() const noexcept { return message_; }
  const ChannelValue& details() const noexcept { return details_; }

  const char* what() const noexcept override { return message_ ? message_->c_str() : code_.c_str(); }

  bool operator==(const PlatformException& other) const {
    return code_ == other.code_ && message_ == other.message_ && details_ == other.details_;
  }

 private:
  std::string code_;
  std::optional<std::string> message_;
  ChannelValue details_;
};

}  // namespace zolt
