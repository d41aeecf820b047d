/*
 * Checks text and list helpers against tables of inputs and expected results, concentrating on
 * empty input, repeated separators and non-ASCII letters. The loops use EXPECT, so one failing row
 * does not hide the rows after it, and most of them print the input or a case name to identify the
 * row. The side-text cases build on the same `{side}` marker that the splitting cases cover.
 */
#include "utils/helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zolt {
namespace {

// Shared by the two letter-case tests; tables of another shape declare their own row type locally.
struct TextCase {
  std::string input;
  std::string expected;
};

TEST(HelpersTest, ToCapitalized) {
  // Only the first character is raised and the rest is lowered, so "hELLO" gives "Hello". A
  // leading space counts as that first character, which leaves " lead" as it is. Accented letters
  // take several bytes in UTF-8, so byte-by-byte conversion would fail these rows.
  const std::vector<TextCase> cases = {
      {"", ""},
      {"a", "A"},
      {"hELLO", "Hello"},
      {"FULL BODY", "Full body"},
      {"1st PLACE", "1st place"},
      {" lead", " lead"},
      {"élan VITAL", "Élan vital"},
      {"ÜBER", "Über"},
      {"ñ", "Ñ"},
      {"𝒜BC", "𝒜bc"},  // a character outside the basic plane stays whole
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(toCapitalized(input), expected) << "input: '" << input << "'";
  }
}

TEST(HelpersTest, ToTitleCase) {
  // Runs of spaces shrink to one, at the ends too: "trailing  " keeps a single space and three
  // spaces alone become one. A hyphen does not start a new word, hence "Hip-flexor".
  const std::vector<TextCase> cases = {
      {"", ""},
      {"full  BODY stretch", "Full Body Stretch"},
      {"upper body", "Upper Body"},
      {"a   b    c", "A B C"},
      {" leading", " Leading"},
      {"trailing  ", "Trailing "},
      {"   ", " "},
      {"ÉPAULE gauche", "Épaule Gauche"},
      {"hip-flexor STRETCH", "Hip-flexor Stretch"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(toTitleCase(input), expected) << "input: '" << input << "'";
  }
}

TEST(HelpersTest, ControlledSplit) {
  struct Case {
    std::string input;
    std::vector<std::string> expected;
  };
  // The split happens at the first marker only, and the marker stays as its own element. With a
  // marker there are three pieces, even if the outer ones are empty; without one, the whole input
  // is the single piece. Matching is case-sensitive.
  const std::vector<Case> cases = {
      {"", {""}},
      {"no marker here", {"no marker here"}},
      {"Stand on the {side} leg", {"Stand on the ", "{side}", " leg"}},
      {"{side}", {"", "{side}", ""}},
      {"{side} first", {"", "{side}", " first"}},
      {"a {side} b {side} c", {"a ", "{side}", " b {side} c"}},
      {"{SIDE} is not the marker", {"{SIDE} is not the marker"}},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(controlledSplit(input), expected) << "input: '" << input << "'";
  }
}

TEST(HelpersTest, ToTotalMinutesFormat) {
  // Seconds are cut down to whole minutes, not rounded: 119 gives "1". Minutes do not roll over
  // into hours, so 3600 gives "60".
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "0"}, {59, "0"}, {60, "1"}, {119, "1"}, {120, "2"}, {1800, "30"}, {3599, "59"}, {3600, "60"},
  };
  for (const auto& [seconds, expected] : cases) {
    EXPECT_EQ(toTotalMinutesFormat(seconds), expected) << "seconds: " << seconds;
  }
}

TEST(HelpersTest, AddBreakLinesToList) {
  struct Case {
    std::vector<std::string> input;
    std::string expected;
  };
  // "None" stands for a list without elements, not for empty text: a list holding one empty string
  // gives an empty result. Breaks go between elements, with none at the end.
  const std::vector<Case> cases = {
      {{}, "None"},
      {{"Dumbbells"}, "Dumbbells"},
      {{"Dumbbells", "Mat"}, "Dumbbells\nMat"},
      {{"Dumbbells", "Mat", "Band"}, "Dumbbells\nMat\nBand"},
      {{""}, ""},
      {{"", "Mat"}, "\nMat"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(addBreakLinesToList(input), expected) << "list of " << input.size();
  }
}

TEST(HelpersTest, GenerateListText) {
  struct Case {
    std::string name;
    std::string side;
    // Matters only when the text has no marker; it then appends the side after the text.
    bool bilateral;
    std::string text;
    std::vector<TextRun> expected;
  };
  // A marker becomes two runs, the side with its flag true and " Side" with it false, each
  // carrying its own leading space. In the two-marker row the piece after the first marker is "
  // arm, then {side} leg"; as it contains a marker itself, the whole piece gives way to a second
  // pair and its words disappear. Empty pieces around a marker are dropped, but empty text without
  // one still yields one empty run.
  const std::vector<Case> cases = {
      {"marker in the middle",
       "Left",
       false,
       "Stand on the {side} leg",
       {{"Stand on the ", false}, {" Left", true}, {" Side", false}, {" leg", false}}},
      {"bilateral ignored when a marker is present",
       "Right",
       true,
       "Stand on the {side} leg",
       {{"Stand on the ", false}, {" Right", true}, {" Side", false}, {" leg", false}}},
      {"no marker, not bilateral", "Left", false, "Keep your back straight", {{"Keep your back straight", false}}},
      {"no marker, bilateral",
       "Right",
       true,
       "Reach forward",
       {{"Reach forward", false}, {" Right", true}, {" Side", false}}},
      {"marker alone skips both empty pieces", "Left", false, "{side}", {{" Left", true}, {" Side", false}}},
      {"marker first", "Left", false, "{side} hand up", {{" Left", true}, {" Side", false}, {" hand up", false}}},
      {"marker last",
       "Right",
       false,
       "Turn to the {side}",
       {{"Turn to the ", false}, {" Right", true}, {" Side", false}}},
      {"a second marker replaces the whole rest",
       "Left",
       false,
       "Lift {side} arm, then {side} leg",
       {{"Lift ", false}, {" Left", true}, {" Side", false}, {" Left", true}, {" Side", false}}},
      {"empty text, not bilateral", "Left", false, "", {{"", false}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(generateListText(c.side, c.bilateral, c.text), c.expected) << c.name;
  }
}

TEST(HelpersTest, ElementsAppearInBothList) {
  using Ids = std::vector<int>;
  struct Case {
    Ids first;
    Ids second;
    bool expected;
  };
  // One shared element is enough, wherever it stands and however often it repeats; an empty list
  // on either side gives false.
  const std::vector<Case> cases = {
      {{}, {}, false},           {{1, 2}, {}, false}, {{}, {1, 2}, false},    {{1, 2, 3}, {4, 5}, false},
      {{1, 2, 3}, {5, 3}, true}, {{7}, {7}, true},    {{4, 4}, {1, 4}, true},
  };
  for (const auto& [first, second, expected] : cases) {
    EXPECT_EQ(elementsAppearInBothList(first, second), expected);
  }
}

TEST(HelpersTest, ElementsAppearInBothListAcrossComparableTypes) {
  const std::vector<std::string> labels = {"Mat", "Band"};
  // Comparing std::string with const char* compares the characters, so "Band" matches across the
  // two types while "band" does not.
  EXPECT_TRUE(elementsAppearInBothList(labels, std::vector<const char*>{"Kettlebell", "Band"}));
  EXPECT_FALSE(elementsAppearInBothList(labels, std::vector<const char*>{"band"}));
}

}  // namespace
}  // namespace zolt
