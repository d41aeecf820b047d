/*
 * Checks the text forms that DateTime::parse accepts, the single form that toIso8601 writes back,
 * and how equality, hashing and JSON reading treat the result. Text with Z or an offset becomes a
 * UTC moment, while text without one stays a wall clock time and is written without Z. The cases
 * are tables run through the same assertions, with the input streamed into the failure message.
 */
#include "runtime/date_time.h"

#include <gtest/gtest.h>

namespace zolt {
namespace {

struct RoundTrip {
  const char* text;
  const char* written;
};

TEST(DateTimeTest, ReadsTheBackendsFormsAndWritesThemBack) {
  // Fractions are written with three digits, or six when microseconds are present; a seventh digit
  // is cut, not rounded. Offsets are subtracted to reach UTC: 01:30:15+0230 becomes 23:00:15 on
  // the previous day, here 29 February of a leap year.
  const RoundTrip cases[] = {
      {"2024-03-01T09:30:15.123Z", "2024-03-01T09:30:15.123Z"},
      {"2024-03-01T09:30:15Z", "2024-03-01T09:30:15.000Z"},
      {"2024-03-01T09:30:15.123456Z", "2024-03-01T09:30:15.123456Z"},
      {"2024-03-01T09:30:15.1234567Z", "2024-03-01T09:30:15.123456Z"},
      {"2024-03-01T09:30:15+02:00", "2024-03-01T07:30:15.000Z"},
      {"2024-03-01T01:30:15+0230", "2024-02-29T23:00:15.000Z"},
      {"2024-03-01T23:30:00-01", "2024-03-02T00:30:00.000Z"},
      {"2024-03-01 09:30:15.5", "2024-03-01T09:30:15.500"},
      {"2024-03-01T09:30", "2024-03-01T09:30:00.000"},
      {"2024-03-01", "2024-03-01T00:00:00.000"},
      {"1969-12-31T23:59:59.999Z", "1969-12-31T23:59:59.999Z"},
  };
  for (const auto& c : cases) {
    const auto parsed = DateTime::parse(c.text);
    // Must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->toIso8601(), c.written) << c.text;
    EXPECT_EQ(DateTime::parse(parsed->toIso8601()), parsed) << c.text;
  }
}

TEST(DateTimeTest, RefusesWhatIsNotADateTime) {
  for (const char* text : {"", "yesterday", "2024-3-01", "2024-02-30", "2024-03-01T24:00", "2024-03-01T09:30:15.",
                           "2024-03-01T09:30:15Zjunk", "2024-03-01T09:30:15+25:00", "2024-03-01X09:30"}) {
    EXPECT_FALSE(DateTime::parse(text)) << text;
  }
}

TEST(DateTimeTest, TheSameMomentWithAnOffsetEqualsItsUtcFormButNotAWallClockTime) {
  EXPECT_EQ(DateTime::parse("2024-03-01T09:30:00+01:00"), DateTime::parse("2024-03-01T08:30:00Z"));
  // Equal values must hash alike, or lookups in hashed containers would miss them.
  EXPECT_EQ(DateTime::parse("2024-03-01T09:30:00+01:00")->hash(), DateTime::parse("2024-03-01T08:30:00Z")->hash());
  EXPECT_NE(DateTime::parse("2024-03-01T08:30:00"), DateTime::parse("2024-03-01T08:30:00Z"));
}

TEST(DateTimeTest, JsonReadingNamesThePathOfABadValue) {
  const Json json = {{"created_at", 5}, {"updated_at", "not a date"}, {"ok", "2024-03-01T00:00:00Z"}};
  const JsonReader reader(json);
  EXPECT_EQ(reader.required<DateTime>("ok"), *DateTime::parse("2024-03-01T00:00:00Z"));
  try {
    reader.required<DateTime>("created_at");
    FAIL() << "an integer is not a date";
  } catch (const DecodingError& e) {
    EXPECT_NE(std::string(e.what()).find("$.created_at"), std::string::npos) << e.what();
  }
  EXPECT_THROW(reader.required<DateTime>("updated_at"), DecodingError);
}

TEST(DateTimeTest, NowIsAWallClockTime) {
  const DateTime now = DateTime::nowLocal();
  EXPECT_FALSE(now.isUtc());
  // Holds only if the current time carries nothing finer than the text form can write.
  EXPECT_EQ(DateTime::parse(now.toIso8601()), now);
}

}  // namespace
}  // namespace zolt
