#include "features/workout/data/json_string_to_int.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace zolt {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// An optional sign and decimal digits, with blanks around them and nothing else; 0 for any other
// text. A decimal integer beyond the 64-bit range is a reading error, as a number there is.
std::int64_t decimalOrZero(const JsonReader& json, std::string_view text) {
  const auto start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return 0;
  text = text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') {
    ++first;  // from_chars takes a leading "-" but not a "+"
    if (first != last && *first == '-') return 0;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (end != last) return 0;
  if (error == std::errc::result_out_of_range) json.fail("decimal text in the 64-bit integer range", "text beyond it");
  if (error != std::errc{}) return 0;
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
  return decimalOrZero(json, value.get<std::string>());
}

std::string JsonStringToInt::toJson(std::int64_t value) { return std::to_string(value); }

}  // namespace zolt
