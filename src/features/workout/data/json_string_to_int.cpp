#include "features/workout/data/json_string_to_int.h"

#include <charconv>
#include <cmath>

namespace zolt {

namespace {

// An optional sign and decimal digits, nothing else, within the 64-bit range; otherwise 0.
std::int64_t decimalOrZero(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') {
    ++first;  // from_chars takes a leading "-" but not a "+"
    if (first != last && *first == '-') return 0;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc{} || end != last) return 0;
  return value;
}

}  // namespace

std::int64_t JsonStringToInt::fromJson(const JsonReader& json) {
  const Json& value = json.value();
  if (value.is_number_integer()) return json.as<std::int64_t>();
  if (value.is_number_float()) {
    const double truncated = std::trunc(value.get<double>());
    // 2^63 is exact as a double; every double below it converts without overflow.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) {
      json.fail("number in the 64-bit integer range");
    }
    return static_cast<std::int64_t>(truncated);
  }
  json.requireType(value.is_string(), "number or string");
  return decimalOrZero(value.get<std::string>());
}

std::string JsonStringToInt::toJson(std::int64_t value) { return std::to_string(value); }

}  // namespace zolt
