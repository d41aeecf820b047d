/*
 * Converts between ISO 8601 text and a count of microseconds since 1970-01-01 paired with a UTC
 * flag. Parsing walks the text once, left to right, and gives up at the first mismatch, then turns
 * the calendar fields into days and the rest into seconds. Text with a Z or an offset is shifted
 * to UTC; text without one keeps its clock fields as written, counted as though they were UTC.
 * Formatting reverses this arithmetic without consulting a time zone, so local values print the
 * same fields they were made from.
 */
#include "runtime/date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

namespace zolt {

namespace {

using namespace std::chrono;

// Holds a view, so the parsed text must outlive it. A failed take or digits leaves the position
// where it was.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool atEnd() const { return pos_ == text_.size(); }
  bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool take(char c) {
    if (!peek(c)) return false;
    ++pos_;
    return true;
  }
  // Exactly n digits.
  std::optional<int> digits(int n) {
    // Checking the length first keeps the loop's indexing inside the text.
    if (pos_ + static_cast<std::size_t>(n) > text_.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < n; ++i) {
      const char c = text_[pos_ + static_cast<std::size_t>(i)];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    pos_ += static_cast<std::size_t>(n);
    return value;
  }
  // One or more digits of a fraction of a second, as microseconds (digits past the sixth are cut).
  std::optional<int> fraction() {
    int micros = 0;
    int count = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      if (count < 6) micros = micros * 10 + (text_[pos_] - '0');
      ++count;
      ++pos_;
    }
    if (count == 0) return std::nullopt;
    // Pads short fractions to six digits: "5" gives 5, then five multiplications make it 500000,
    // while "1234567" stops at 123456.
    for (int i = count; i < 6; ++i) micros *= 10;
    return micros;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Expects a date that passed validDate or came from the system clock; days before 1970 come out
// negative.
std::int64_t daysFrom(int year, int month, int day) {
  return sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                  std::chrono::day{static_cast<unsigned>(day)}}
      .time_since_epoch()
      .count();
}

bool validDate(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

}  // namespace

std::optional<DateTime> DateTime::parse(std::string_view text) {
  Cursor in(text);
  const auto year = in.digits(4);
  if (!year || !in.take('-')) return std::nullopt;
  const auto month = in.digits(2);
  if (!month || !in.take('-')) return std::nullopt;
  const auto day = in.digits(2);
  // Rejects dates such as 30 February before daysFrom sees them.
  if (!day || !validDate(*year, *month, *day)) return std::nullopt;

  int hour = 0, minute = 0, second = 0, micros = 0;
  bool utc = false;
  std::int64_t offsetMinutes = 0;
  if (!in.atEnd()) {
    if (!in.take('T') && !in.take(' ')) return std::nullopt;
    const auto h = in.digits(2);
    if (!h || !in.take(':')) return std::nullopt;
    const auto m = in.digits(2);
    if (!m) return std::nullopt;
    hour = *h;
    minute = *m;
    if (in.take(':')) {
      const auto s = in.digits(2);
      if (!s) return std::nullopt;
      second = *s;
      if (in.take('.') || in.take(',')) {
        const auto f = in.fraction();
        if (!f) return std::nullopt;
        micros = *f;
      }
    }
    // Hour 24 and leap second 60 are refused.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    if (in.take('Z') || in.take('z')) {
      utc = true;
    } else if (in.peek('+') || in.peek('-')) {
      // The comma expression consumes the plus sign and yields 1.
      const int sign = in.take('-') ? -1 : (in.take('+'), 1);
      const auto oh = in.digits(2);
      if (!oh) return std::nullopt;
      int om = 0;
      // Accepts +05:30, +0530 and +05; a colon must be followed by two digits.
      if (in.take(':')) {
        const auto v = in.digits(2);
        if (!v) return std::nullopt;
        om = *v;
      } else if (!in.atEnd()) {
        const auto v = in.digits(2);
        if (!v) return std::nullopt;
        om = *v;
      }
      if (*oh > 23 || om > 59) return std::nullopt;
      utc = true;
      offsetMinutes = sign * (*oh * 60 + om);
    }
  }
  // Trailing characters make the whole text invalid.
  if (!in.atEnd()) return std::nullopt;

  // Subtracting the offset gives UTC: 01:00+02:00 becomes 23:00 on the previous day.
  const std::int64_t seconds =
      daysFrom(*year, *month, *day) * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
  return DateTime(seconds * 1'000'000 + micros, utc);
}

DateTime DateTime::fromMicroseconds(std::int64_t microsecondsSinceEpoch, bool isUtc) {
  return DateTime(microsecondsSinceEpoch, isUtc);
}

DateTime DateTime::nowLocal() {
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const std::int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
  // Encodes the local clock fields as if they were UTC, so toIso8601 prints local time.
  const std::int64_t wallSeconds = daysFrom(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
                                   local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return DateTime(wallSeconds * 1'000'000 + (micros < 0 ? micros + 1'000'000 : micros), false);
}

std::string DateTime::toIso8601() const {
  const std::int64_t dayMicros = std::int64_t{86400} * 1'000'000;
  std::int64_t days = micros_ / dayMicros;
  std::int64_t rest = micros_ % dayMicros;
  // Division truncates toward zero, so times before 1970 need a borrowed day: -1 microsecond
  // becomes day -1 with 86399999999 left, printed as 1969-12-31T23:59:59.999999.
  if (rest < 0) {
    rest += dayMicros;
    --days;
  }
  const year_month_day date{sys_days{std::chrono::days{days}}};
  const std::int64_t secondsOfDay = rest / 1'000'000;
  const int micros = static_cast<int>(rest % 1'000'000);
  char buffer[64];
  const int n = std::snprintf(
      buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(secondsOfDay / 3600),
      static_cast<int>(secondsOfDay / 60 % 60), static_cast<int>(secondsOfDay % 60), micros / 1000);
  std::string out(buffer, static_cast<std::size_t>(n));
  // Milliseconds are always written, microseconds only when nonzero: 1000 prints .001 and 1500
  // prints .001500.
  if (micros % 1000 != 0) {
    std::snprintf(buffer, sizeof buffer, "%03d", micros % 1000);
    out += buffer;
  }
  if (isUtc_) out += 'Z';
  return out;
}

std::size_t DateTime::hash() const { return std::hash<std::int64_t>{}(micros_)*31 + (isUtc_ ? 1 : 0); }

DateTime DateTime::fromJson(const JsonReader& json) {
  json.requireType(json.value().is_string(), "ISO 8601 date-time text");
  const auto parsed = parse(json.value().get<std::string>());
  // The call to fail must not return, because parsed is dereferenced next.
  if (!parsed) json.fail("ISO 8601 date-time text", "text that is not one");
  return *parsed;
}

}  // namespace zolt
