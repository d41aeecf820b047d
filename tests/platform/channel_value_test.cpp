/*
 * Pins down how ChannelValue compares, reads and prints. Equality goes through a table of pairs
 * with the expected answer, typed reads are checked through the exception they raise, and printing
 * through one nested map that mixes the value kinds.
 */
#include "platform/channel_value.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zolt {
namespace {

using V = ChannelValue;

TEST(ChannelValueTest, ComparesStructurally) {
  struct Case {
    const char* name;
    V left;
    V right;
    bool equal;
  };
  // Doubles compare as numbers, not bit patterns, so 0.0 equals -0.0 while NaN is unequal even to
  // itself. Map entries compare by position: the same two keys swapped make a different map.
  const Case cases[] = {
      {"default is null", V(), V::null(), true},
      {"int and double differ", V::integer(1), V::real(1.0), false},
      {"signed zeros are equal doubles", V::real(0.0), V::real(-0.0), true},
      {"NaN differs from itself", V::real(NAN), V::real(NAN), false},
      {"strings by content", V::string("a"), V::string("a"), true},
      {"lists in order", V::list({V::integer(1), V::integer(2)}), V::list({V::integer(2), V::integer(1)}), false},
      {"nested lists", V::list({V::list({V::null()})}), V::list({V::list({V::null()})}), true},
      {"maps in order", V::map({{V::string("a"), V::null()}, {V::string("b"), V::null()}}),
       V::map({{V::string("b"), V::null()}, {V::string("a"), V::null()}}), false},
      {"map keys of any type", V::map({{V::integer(1), V::boolean(true)}}), V::map({{V::integer(1), V::boolean(true)}}),
       true},
      {"empty list is not an empty map", V::list({}), V::map({}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.left == c.right, c.equal) << c.name;
  }
}

TEST(ChannelValueTest, TypedReadsNameBothTypesOnMismatch) {
  const V number = V::integer(3);
  EXPECT_EQ(number.asInt(), 3);
  try {
    (void)number.asString();
    // FAIL returns from the test, so a read that does not throw cannot pass unnoticed.
    FAIL() << "read an int as a string";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Expected a string value, found int");
  }
  EXPECT_THROW((void)V::null().asList(), std::invalid_argument);
}

TEST(ChannelValueTest, PrintsAsReadableText) {
  std::ostringstream out;
  // The real 2.0 must keep its fraction in the text, or it would read like an integer.
  out << V::map(
      {{V::string("k\"1"), V::list({V::integer(-1), V::real(2.5), V::real(2.0), V::boolean(false), V::null()})}});
  EXPECT_EQ(out.str(), R"({"k\"1": [-1, 2.5, 2.0, false, null]})");
}

}  // namespace
}  // namespace zolt
