#pragma once

#include <cstdint>
#include <string>

#include "runtime/json_decoding.h"

namespace zolt {

// The value converter between an integer field and a JSON value that may be a number or a text
// (a number cut to its integer part, or a text holding one). Stateless.
struct JsonStringToInt {
  // A number gives its integer part (cut toward zero); a text gives the decimal integer it holds
  // (blanks around it ignored), or 0 when it holds none. Anything else (null included), and a
  // number or decimal text outside the 64-bit range, is a DecodingError.
  static std::int64_t fromJson(const JsonReader& json);
  // The decimal text of value.
  static std::string toJson(std::int64_t value);
};

}  // namespace zolt
