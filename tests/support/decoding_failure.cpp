/*
 * Runs a read and returns its DecodingError's message; other exceptions pass through.
 */
#include "support/decoding_failure.h"

namespace zolt {

std::string decodingFailureOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const DecodingError& e) {
    return e.message();
  }
  return "no error";
}

}  // namespace zolt
