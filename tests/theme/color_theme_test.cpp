/*
 * Checks how the host's JSON colours become a ColorTheme, and how the notifier publishes a new
 * theme when the module keys change. The plain tests call fromHost directly and compare swatches
 * with toMaterialColor of the expected colour. The fixture tests go the whole way: they update the
 * module keys, run the scheduler until idle and look at what a listener received. Both rest on the
 * same rule, that a missing or unreadable colour leaves the default in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "persistence/module_keys_manager.h"
#include "runtime/manual_scheduler.h"
#include "theme/color_theme.h"
#include "theme/color_theme_notifier.h"

namespace zolt {
namespace {

// Every field but `changed` holds its default.
void expectOnlyChanged(const ColorTheme& theme, const char* changed) {
  // Walks the slot table, so a field is covered as soon as it has a slot. A misspelt name in
  // `changed` exempts nothing, and the field that did change then fails here.
  const ColorTheme defaults;
  for (const auto& slot : kColorThemeSlots) {
    if (std::string(slot.name) != changed) {
      EXPECT_EQ(theme.*slot.swatch, defaults.*slot.swatch) << slot.name;
    }
  }
}

TEST(ColorThemeTest, DefaultsAreTheBuiltInColoursAsSwatches) {
  // Member pointers let one loop compare each field with its colour, without a test per field.
  const std::pair<ColorSwatch ColorTheme::*, std::uint32_t> cases[] = {
      {&ColorTheme::zoltBeige, 0xfff1ebe3},   {&ColorTheme::zoltNavy, 0xff172957},
      {&ColorTheme::zoltBlack, 0xff4f4f4f},   {&ColorTheme::prescriptions, 0xff38bfa7},
      {&ColorTheme::assessments, 0xff3e66b9}, {&ColorTheme::sessionBuilder, 0xfff58e65},
      {&ColorTheme::iconsColor, 0xff172957},
  };
  const ColorTheme defaults;
  for (const auto& [swatch, color] : cases) {
    EXPECT_EQ(defaults.*swatch, toMaterialColor(Color{color})) << Color{color}.toString();
  }
  EXPECT_EQ(defaults.assessments, DefaultColors::assessments);
}

TEST(ColorThemeTest, NoOrEmptyColorsGiveTheDefaults) {
  EXPECT_EQ(ColorTheme::fromHost(std::nullopt), ColorTheme{});
  EXPECT_EQ(ColorTheme::fromHost(Json::object()), ColorTheme{});
}

TEST(ColorThemeTest, OnlyAssessmentsGivenChangesOnlyAssessments) {
  const ColorTheme theme = ColorTheme::fromHost(Json{{"assessments", "#FF0000"}});
  EXPECT_EQ(theme.assessments, toMaterialColor(Color{0xffff0000}));
  expectOnlyChanged(theme, "assessments");
}

TEST(ColorThemeTest, EachHostKeySetsItsOwnField) {
  const std::pair<const char*, const char*> keys[] = {
      {"zolt_beige", "zoltBeige"},        {"zolt_navy", "zoltNavy"},      {"zolt_black", "zoltBlack"},
      {"prescriptions", "prescriptions"}, {"assessments", "assessments"}, {"session_builder", "sessionBuilder"},
      {"icons_color", "iconsColor"},
  };
  for (const auto& [key, field] : keys) {
    SCOPED_TRACE(key);
    // Eight digits without "#" carry their own alpha, so 80 must survive into the primary colour
    // instead of becoming ff.
    const ColorTheme theme = ColorTheme::fromHost(Json{{key, "803E66B9"}});
    const auto slot = std::find_if(kColorThemeSlots.begin(), kColorThemeSlots.end(),
                                   [&](const ColorThemeSlot& s) { return std::string(s.name) == field; });
    // Stops here on an unknown field name, because the next line dereferences the iterator.
    ASSERT_NE(slot, kColorThemeSlots.end());
    EXPECT_EQ(theme.*slot->swatch, toMaterialColor(Color{0x803e66b9}));
    expectOnlyChanged(theme, field);
  }
}

TEST(ColorThemeTest, UnreadableMembersKeepTheirDefault) {
  // Covers wrong JSON types as well as bad text. The number 0xff0000 is among them: a colour has
  // to come as a string, even if the number would make sense as one.
  const Json cases[] = {nullptr, 5, 0xff0000, true, Json::object(), Json::array({"#FF0000"}), "", "red", "#GG0000"};
  for (const Json& member : cases) {
    // The valid assessments beside the bad member shows that one unreadable colour does not
    // discard the rest.
    const ColorTheme theme = ColorTheme::fromHost(Json{{"zolt_navy", member}, {"assessments", "#FF0000"}});
    EXPECT_EQ(theme.zoltNavy, DefaultColors::zoltNavy) << member.dump();
    EXPECT_EQ(theme.assessments, toMaterialColor(Color{0xffff0000})) << member.dump();
  }
}

TEST(ColorThemeTest, ColorsThatAreNoObjectGiveTheDefaults) {
  // The array holds a well-formed colours object, which must not be unwrapped.
  const Json cases[] = {nullptr, "#FF0000", 3, Json::array({Json{{"assessments", "#FF0000"}}})};
  for (const Json& colors : cases) EXPECT_EQ(ColorTheme::fromHost(colors), ColorTheme{}) << colors.dump();
}

TEST(ColorThemeTest, ComparesHashesAndPrintsTheSevenFieldsInOrder) {
  const ColorTheme changed = ColorTheme::fromHost(Json{{"icons_color", "#000000"}});
  EXPECT_NE(changed, ColorTheme{});
  // Two themes built in different ways but equal in value must hash alike.
  EXPECT_EQ(ColorTheme{}.hash(), ColorTheme::fromHost(std::nullopt).hash());
  EXPECT_EQ(std::unordered_set<ColorTheme>({ColorTheme{}, changed, ColorTheme{}}).size(), 2u);

  const std::string text = ColorTheme{}.toString();
  // rfind with position 0 can match at the start only, which makes it a prefix test.
  EXPECT_EQ(text.rfind("ColorTheme(zoltBeige: ColorSwatch(primary: Color(0xfff1ebe3), ", 0), 0u) << text;
  std::size_t at = 0;
  for (const char* name : {"zoltBeige: ", "zoltNavy: ", "zoltBlack: ", "prescriptions: ", "assessments: ",
                           "sessionBuilder: ", "iconsColor: "}) {
    // Each search starts at the previous hit, so a name printed out of order is not found. After
    // one miss the position is npos and the later names fail as well.
    at = text.find(name, at);
    EXPECT_NE(at, std::string::npos) << name;
  }
  EXPECT_EQ(text.back(), ')');
}

class ColorThemeNotifierTest : public ::testing::Test {
 protected:
  // Updates the keys and then drains the scheduler, so that a test can look at `seen` right after
  // the call.
  void configure(const ModuleKeysChanges& changes) {
    container.notifier(moduleKeysManager).updateModuleKeys(changes);
    scheduler.runUntilIdle();
  }

  // The order of the members matters: the container is built on the scheduler, and the listener
  // writes to `seen`. Destruction runs backwards, so the subscription goes first.
  ManualScheduler scheduler;
  Container container{scheduler};
  std::vector<ColorTheme> seen;
  // The theme present at subscription is not recorded; `seen` holds later changes only, which is
  // why the first configure in a test gives size 1.
  Subscription screen = container.listen<ColorTheme>(
      colorThemeNotifier, [this](const ColorTheme*, const ColorTheme& next) { seen.push_back(next); });
};

TEST_F(ColorThemeNotifierTest, StartsFromTheDefaults) { EXPECT_EQ(container.read(colorThemeNotifier), ColorTheme{}); }

TEST_F(ColorThemeNotifierTest, RecomputesForNewColorsAndBackToDefaultsWhenEmptied) {
  configure({.colorTheme = Json{{"assessments", "#FF0000"}}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].assessments, toMaterialColor(Color{0xffff0000}));
  EXPECT_EQ(container.read(colorThemeNotifier), seen[0]);

  configure({.colorTheme = Json::object()});  // a "getResult" without "theme"
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], ColorTheme{});
}

TEST_F(ColorThemeNotifierTest, IgnoresOtherConfiguration) {
  configure({.colorTheme = Json{{"zolt_navy", "#000000"}}});
  const ColorTheme before = container.read(colorThemeNotifier);
  configure({.apiKey = "key", .fontFamily = "Roboto", .primaryColor = "#FF0000", .textTheme = Json{{"a", 1}}});
  // Still the one entry from the first configure. The primaryColor in the second is a key of its
  // own and not part of the colour theme.
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(container.read(colorThemeNotifier), before);
}

}  // namespace
}  // namespace zolt
