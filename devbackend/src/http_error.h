// An error that ends a request with an HTTP status and an envelope carrying the message.
#pragma once

#include <stdexcept>
#include <string>

namespace devbackend {

class HttpError : public std::runtime_error {
 public:
  HttpError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace devbackend
