#pragma once

// A date and time as the backend writes it: ISO 8601 text, read and written back.
//
// A text with "Z" or an offset is a moment in UTC (an offset is folded in). A text without one is
// a wall-clock time with no zone; it is kept as such, not moved to UTC, so it is written back as
// it was read. Two values are equal when they are the same kind (UTC or wall clock) and the same
// time to the microsecond.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/json_decoding.h"

namespace zolt {

class DateTime {
 public:
  // The start of the Unix epoch, in UTC: what a record holds before it is read.
  DateTime() = default;
  // Accepts "2024-03-01", "2024-03-01T09:30", "2024-03-01 09:30:15.250", "2024-03-01T09:30:15Z",
  // "2024-03-01T09:30:15.123456+02:00", "...+0200", "...+02". Nothing else.
  static std::optional<DateTime> parse(std::string_view text);
  static DateTime fromMicroseconds(std::int64_t microsecondsSinceEpoch, bool isUtc);
  // The current wall-clock time in the local zone.
  static DateTime nowLocal();

  std::int64_t microsecondsSinceEpoch() const { return micros_; }
  bool isUtc() const { return isUtc_; }

  // "2024-03-01T07:30:15.123Z" (UTC) or "2024-03-01T09:30:15.123" (wall clock); microseconds are
  // written only when there are some.
  std::string toIso8601() const;
  std::string toString() const { return toIso8601(); }

  std::size_t hash() const;
  bool operator==(const DateTime&) const = default;

  static DateTime fromJson(const JsonReader& json);

 private:
  DateTime(std::int64_t micros, bool isUtc) : micros_(micros), isUtc_(isUtc) {}
  std::int64_t micros_ = 0;
  bool isUtc_ = true;
};

}  // namespace zolt
