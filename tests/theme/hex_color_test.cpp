#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "theme/hex_color.h"

namespace zolt {
namespace {

TEST(HexColorTest, ReadsHexTextAsArgb) {
  const struct {
    const char* text;
    std::uint32_t expected;
  } cases[] = {
      {"#3E66B9", 0xff3e66b9},    // six digits: opaque
      {"3E66B9", 0xff3e66b9},     // the "#" is optional
      {"#3e66b9", 0xff3e66b9},    // either case
      {"#803E66B9", 0x803e66b9},  // eight digits keep their alpha
      {"803E66B9", 0x803e66b9},
      {"#003E66B9", 0x003e66b9},
      {"3E#66B9", 0xff3e66b9},           // the first "#" goes wherever it is
      {"FFF", 0x00000fff},               // short texts get no alpha
      {"#FFFFF", 0x0fffffff},            // six characters with the "#": "ff" + "FFFFF"
      {"#1FF3E66B9", 0xff3e66b9},        // longer numbers keep their lowest 32 bits
      {"FFFFFFFFFF3E66B9", 0xff3e66b9},  // 64 bits still fit
  };
  for (const auto& c : cases) {
    const auto color = HexColor::fromHex(c.text);
    ASSERT_TRUE(color.has_value()) << c.text;
    EXPECT_EQ(*color, Color{c.expected}) << c.text;
  }
}

TEST(HexColorTest, TextThatIsNoHexNumberGivesNothing) {
  const char* cases[] = {
      "",        "#",        "##3E66B9",  // the second "#" stays
      "#3E66BZ", "red",      " #3E66B9", "#3E66B9 ",          "+3E66B9",
      "-3E66B9", "0x3E66B9", "#3E 66B9", "1FFFFFFFFFFFFFFFF",  // 17 digits: beyond 64 bits
      "#3É66B9",
  };
  for (const char* text : cases) EXPECT_EQ(HexColor::fromHex(text), std::nullopt) << '"' << text << '"';
}

}  // namespace
}  // namespace zolt
