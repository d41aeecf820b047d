/*
 * Checks how the host's JSON text styles become a TextTheme of fifteen styles, from a single entry
 * up to the notifier that publishes the result. One table, kDefaults, lists each style's field
 * name, host key and default, and several tests loop over it. A style entry replaces its default
 * as a whole, while an entry that is no object leaves the default alone. The fixture at the end
 * updates the module keys, runs the scheduler until idle and looks at what a listener received.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "persistence/module_keys_manager.h"
#include "runtime/manual_scheduler.h"
#include "theme/get_text_style.h"
#include "theme/text_theme.h"
#include "theme/text_theme_notifier.h"

namespace zolt {
namespace {

// Finds a slot by its field name, so a test can reach a TextTheme member from a string in the
// table. An unknown name throws, which gtest reports as a failure of that test.
const TextThemeSlot& slotNamed(const std::string& name) {
  for (const auto& slot : kTextThemeSlots) {
    if (name == slot.name) return slot;
  }
  throw std::invalid_argument("no text style " + name);
}

// Every style but `changed` holds its default.
void expectOnlyChanged(const TextTheme& theme, const std::string& changed) {
  const TextTheme defaults;
  for (const auto& slot : kTextThemeSlots) {
    // A misspelt `changed` matches no slot, so the style that did change is compared as well and
    // fails.
    if (slot.name != changed) {
      EXPECT_EQ(theme.*slot.style, defaults.*slot.style) << slot.name;
    }
  }
}

// One expected style: its field in TextTheme, its key in the host's JSON, and its default size and
// weight. The family is left out because the defaults share Montserrat.
struct DefaultStyle {
  const char* name;
  const char* hostKey;
  double size;
  int weight;
};

// Kept in the order of printing, since the test of the text form searches for the names one after
// another.
const DefaultStyle kDefaults[] = {
    {"displayLarge", "display_large", 45, 800},     {"displayMedium", "display_medium", 42, 700},
    {"displaySmall", "display_small", 36, 700},     {"headlineLarge", "headline_large", 28, 800},
    {"headlineMedium", "headline_medium", 24, 800}, {"headlineSmall", "headline_small", 18, 700},
    {"titleLarge", "title_large", 16, 700},         {"titleMedium", "title_medium", 16, 600},
    {"titleSmall", "title_small", 14, 800},         {"bodyLarge", "body_large", 14, 400},
    {"bodyMedium", "body_medium", 12, 400},         {"bodySmall", "body_small", 10, 400},
    {"labelLarge", "label_large", 12, 600},         {"labelMedium", "label_medium", 12, 400},
    {"labelSmall", "label_small", 11, 600},
};

TEST(TextThemeTest, DefaultsAreMontserratInTheFifteenSizesAndWeights) {
  // Without this, a slot added to the theme but not to the table would go untested.
  ASSERT_EQ(std::size(kDefaults), kTextThemeSlots.size());
  const TextTheme defaults;
  for (const auto& expected : kDefaults) {
    EXPECT_EQ(defaults.*slotNamed(expected.name).style, (TextStyle{"Montserrat", expected.size, expected.weight}))
        << expected.name;
  }
}

TEST(TextThemeTest, NoOrEmptyTextStylesGiveTheDefaults) {
  EXPECT_EQ(TextTheme::fromHost(std::nullopt), TextTheme{});
  EXPECT_EQ(TextTheme::fromHost(Json::object()), TextTheme{});
}

TEST(TextThemeTest, AnEntryReplacesTheWholeDefaultStyle) {
  const TextTheme theme = TextTheme::fromHost(Json{{"title_large", {{"size", 20}}}});
  // Neither the default's family Montserrat nor its weight 700 carries over: a missing font
  // becomes nullopt and a missing weight 400.
  EXPECT_EQ(theme.titleLarge, (TextStyle{std::nullopt, 20.0, 400}));
  expectOnlyChanged(theme, "titleLarge");
}

TEST(TextThemeTest, EachHostKeySetsItsOwnStyle) {
  for (const auto& expected : kDefaults) {
    SCOPED_TRACE(expected.hostKey);
    // With a font alone the size stays empty, so a default that leaked through would show at once
    // in size or weight.
    const TextTheme theme = TextTheme::fromHost(Json{{expected.hostKey, {{"font", "Lato"}}}});
    EXPECT_EQ(theme.*slotNamed(expected.name).style, (TextStyle{"Lato", std::nullopt, 400}));
    expectOnlyChanged(theme, expected.name);
  }
}

TEST(TextThemeTest, EntriesThatAreNoObjectKeepTheirDefault) {
  // The array holds a valid entry, which must not be unwrapped. The bare 20 and "Lato" are not
  // taken as a size or a font either.
  const Json cases[] = {nullptr, 20, "Lato", true, Json::array({Json{{"size", 20}}})};
  for (const Json& entry : cases) {
    // The second entry is valid and must still be read, whatever stands in the first.
    const TextTheme theme = TextTheme::fromHost(Json{{"title_large", entry}, {"body_small", {{"weight", 900}}}});
    EXPECT_EQ(theme.titleLarge, TextTheme{}.titleLarge) << entry.dump();
    EXPECT_EQ(theme.bodySmall, (TextStyle{std::nullopt, std::nullopt, 900})) << entry.dump();
  }
}

TEST(TextThemeTest, TextStylesThatAreNoObjectGiveTheDefaults) {
  // Here the whole value has the wrong type, not one entry in it, so there is nothing to read and
  // each style stays at its default.
  const Json cases[] = {nullptr, "title_large", 16, Json::array({Json{{"title_large", {{"size", 20}}}}})};
  for (const Json& textStyles : cases) EXPECT_EQ(TextTheme::fromHost(textStyles), TextTheme{}) << textStyles.dump();
}

// Each member is judged alone: a bad one falls back while the others are kept, as in {"size":
// 14.5, "weight": 700}, which loses the size and keeps the weight. Numbers must be JSON integers,
// so 700.0 and "700" both give 400. A size of 0 is read as it stands.
TEST(GetTextStyleTest, ReadsFontSizeAndWeight) {
  const struct {
    Json entry;
    TextStyle expected;
  } cases[] = {
      {Json::object(), {std::nullopt, std::nullopt, 400}},
      {{{"font", "Lato"}, {"size", 14}, {"weight", 700}}, {"Lato", 14.0, 700}},
      {{{"size", 0}}, {std::nullopt, 0.0, 400}},
      {{{"weight", 100}}, {std::nullopt, std::nullopt, 100}},
      {{{"weight", 700}}, {std::nullopt, std::nullopt, 700}},
      {{{"weight", 800}}, {std::nullopt, std::nullopt, 800}},
      {{{"weight", 900}}, {std::nullopt, std::nullopt, 900}},
      // weights off the 100..900 scale
      {{{"weight", 650}}, {std::nullopt, std::nullopt, 400}},
      {{{"weight", 0}}, {std::nullopt, std::nullopt, 400}},
      {{{"weight", 1000}}, {std::nullopt, std::nullopt, 400}},
      {{{"weight", -100}}, {std::nullopt, std::nullopt, 400}},
      {{{"weight", 18446744073709551016ULL}}, {std::nullopt, std::nullopt, 400}},  // -600 once wrapped
      // mistyped members count as missing
      {{{"font", 5}, {"size", 14}}, {std::nullopt, 14.0, 400}},
      {{{"font", nullptr}, {"size", nullptr}, {"weight", nullptr}}, {std::nullopt, std::nullopt, 400}},
      {{{"size", 14.5}, {"weight", 700}}, {std::nullopt, std::nullopt, 700}},
      {{{"size", "14"}}, {std::nullopt, std::nullopt, 400}},
      {{{"weight", 700.0}}, {std::nullopt, std::nullopt, 400}},
      {{{"weight", "700"}}, {std::nullopt, std::nullopt, 400}},
      {{{"font", Json::array({"Lato"})}, {"weight", true}}, {std::nullopt, std::nullopt, 400}},
  };
  for (const auto& c : cases) EXPECT_EQ(getTextStyle(c.entry), c.expected) << c.entry.dump();
}

TEST(TextStyleTest, ComparesHashesAndPrints) {
  // The size is held as a double and prints with its decimal, 45.0, even when it is whole.
  const TextStyle montserrat{"Montserrat", 45.0, 800};
  EXPECT_EQ(montserrat.toString(), "TextStyle(fontFamily: Montserrat, fontSize: 45.0, fontWeight: 800)");
  EXPECT_EQ(TextStyle{}.toString(), "TextStyle(fontFamily: null, fontSize: null, fontWeight: 400)");
  // A missing family is a value of its own and differs from Montserrat by name, even where both
  // would be drawn alike.
  EXPECT_NE(montserrat, (TextStyle{std::nullopt, 45.0, 800}));
  EXPECT_EQ(std::unordered_set<TextStyle>({montserrat, TextStyle{}, montserrat}).size(), 2u);
}

TEST(TextThemeTest, ComparesHashesAndPrintsTheFifteenStylesInOrder) {
  // An empty object still counts as an entry: label_small turns from Montserrat 11 at 600 into no
  // family, no size and 400.
  const TextTheme changed = TextTheme::fromHost(Json{{"label_small", Json::object()}});
  EXPECT_NE(changed, TextTheme{});
  EXPECT_EQ(std::unordered_set<TextTheme>({TextTheme{}, changed, TextTheme{}}).size(), 2u);

  const std::string text = TextTheme{}.toString();
  const std::string first =
      "TextTheme(displayLarge: TextStyle(fontFamily: Montserrat, fontSize: 45.0, fontWeight: 800), ";
  EXPECT_EQ(text.rfind(first, 0), 0u) << text;
  std::size_t at = 0;
  for (const auto& expected : kDefaults) {
    // Searching on from the last hit checks the order along with the names. The text after the
    // name ties each one to a printed style.
    at = text.find(std::string(expected.name) + ": TextStyle(", at);
    EXPECT_NE(at, std::string::npos) << expected.name;
  }
}

class TextThemeNotifierTest : public ::testing::Test {
 protected:
  // Runs the scheduler until nothing is left, so the listener has been told by the time this
  // returns.
  void configure(const ModuleKeysChanges& changes) {
    container.notifier(moduleKeysManager).updateModuleKeys(changes);
    scheduler.runUntilIdle();
  }

  // Built from top to bottom and destroyed from bottom to top: the subscription ends before the
  // vector it fills and before the container.
  ManualScheduler scheduler;
  Container container{scheduler};
  std::vector<TextTheme> seen;
  // Records changes after the subscription, not the theme already there, so an unchanged theme
  // leaves `seen` empty.
  Subscription screen = container.listen<TextTheme>(
      textThemeNotifier, [this](const TextTheme*, const TextTheme& next) { seen.push_back(next); });
};

TEST_F(TextThemeNotifierTest, RecomputesForNewTextStylesAndBackToDefaultsWhenEmptied) {
  EXPECT_EQ(container.read(textThemeNotifier), TextTheme{});
  configure({.textTheme = Json{{"title_large", {{"size", 20}}}}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].titleLarge, (TextStyle{std::nullopt, 20.0, 400}));

  // An empty object is a real change to the keys. It clears the earlier title_large, which would
  // stay if the new styles were merged into the old.
  configure({.textTheme = Json::object()});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], TextTheme{});
}

TEST_F(TextThemeNotifierTest, IgnoresOtherConfiguration) {
  configure({.textTheme = Json{{"body_large", {{"weight", 700}}}}});
  configure({.apiKey = "key", .colorTheme = Json{{"zolt_navy", "#000000"}}, .fontFamily = "Roboto"});
  // The one entry comes from the first configure; a new colour theme or font family must not
  // publish the text theme again.
  EXPECT_EQ(seen.size(), 1u);
  // The style from the first configure also survives an update that does not mention textTheme.
  EXPECT_EQ(container.read(textThemeNotifier).bodyLarge, (TextStyle{std::nullopt, std::nullopt, 700}));
}

}  // namespace
}  // namespace zolt
