#pragma once

#include <exception>
#include <string>

namespace zolt {

// An error carrying a message. Its text form is "Exception: " + message, exactly: repositories
// wrap a caught error in a new one whose message is the caught text, so the prefixes stack.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)), text_("Exception: " + message_) {}

  const std::string& message() const noexcept { return message_; }
  const std::string& toString() const noexcept { return text_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string message_;
  std::string text_;
};

// The text form of any caught error: our own exceptions give their text form, others what().
std::string errorText(const std::exception_ptr& error);

}  // namespace zolt
