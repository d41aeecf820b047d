/*
 * Tests the Theme object that hands colours and fonts to the user interface as Qt types. The
 * fixture changes the module keys, runs the scheduler until idle and then reads the getters, the
 * named properties or the count of changed signals. Getters are compared with concrete QColor and
 * QFont values, so the conversion from the theme data is covered as well. The tests on font
 * families depend on which fonts are installed in the process, so they ask the font database
 * instead of assuming a result.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QObject>
#include <QVariant>
#include <QtGlobal>

#include "persistence/module_keys_manager.h"
#include "runtime/manual_scheduler.h"
#include "theme/presentation/theme.h"

namespace zolt {
namespace {

class ThemeUiTest : public ::testing::Test {
 protected:
  ThemeUiTest() {
    // Connected in the constructor body, when all members exist, so the count covers each signal
    // emitted after construction.
    QObject::connect(&theme, &Theme::changed, [this] { ++changes; });
  }

  void configure(const ModuleKeysChanges& keys) {
    container.notifier(moduleKeysManager).updateModuleKeys(keys);
    scheduler.runUntilIdle();
  }

  // What a style without a family of its own is drawn in.
  static QString fallbackFamily() {
    // Asked anew on each call, because the answer changes when Montserrat is installed or removed.
    return QFontDatabase::hasFamily("Montserrat") ? QStringLiteral("Montserrat") : QFont().family();
  }

  // The theme is built on the container and the container on the scheduler, so this order must
  // stay.
  ManualScheduler scheduler;
  Container container{scheduler};
  Theme theme{container};
  int changes = 0;
};

TEST_F(ThemeUiTest, StartsWithTheBuiltInLook) {
  EXPECT_EQ(theme.primary(), QColor(0x3e, 0x66, 0xb9));
  EXPECT_EQ(theme.zoltBeige(), QColor(0xf1, 0xeb, 0xe3));
  EXPECT_EQ(theme.zoltBlack(), QColor(0x4f, 0x4f, 0x4f));
  EXPECT_EQ(theme.sessionBuilder(), QColor(0xf5, 0x8e, 0x65));
  EXPECT_EQ(theme.appBarBackground(), theme.primary());
  EXPECT_EQ(theme.appBarForeground(), QColor(Qt::white));
  EXPECT_EQ(theme.dividerColor(), QColor(0xe0, 0xe0, 0xe0, 0x80));
  // Black at alpha 0x29, which is 41 of 255 or about 16 percent.
  EXPECT_EQ(theme.cardShadowColor(), QColor(0, 0, 0, 0x29));
  EXPECT_EQ(theme.errorColor(), QColor(0xb0, 0x00, 0x20));
  EXPECT_EQ(theme.secondary(), QColor(0x03, 0xda, 0xc6));
  // Reads by name through Qt's property system, so a property renamed or left undeclared fails
  // here although the C++ still compiles.
  EXPECT_EQ(theme.property("kBigBorderRadiusCircular").toReal(), 50.0);
  EXPECT_EQ(theme.property("kSmallBorderRadiusCircular").toReal(), 10.0);
  EXPECT_EQ(changes, 0);
}

TEST_F(ThemeUiTest, DefaultStylesBecomeFontsInPixels) {
  const QFont title = theme.titleLarge();
  EXPECT_EQ(title.pixelSize(), 16);
  EXPECT_EQ(title.weight(), QFont::Bold);
  // QFont::family() returns the family that was asked for, not the one the system draws with.
  EXPECT_EQ(title.family(), "Montserrat");  // the style's own family, installed or not
  EXPECT_EQ(theme.displayLarge().pixelSize(), 45);
  EXPECT_EQ(theme.displayLarge().weight(), QFont::ExtraBold);
  EXPECT_EQ(theme.property("labelSmall").value<QFont>().weight(), QFont::DemiBold);
}

TEST_F(ThemeUiTest, NewPrimaryColorRecoloursTheAppBar) {
  configure({.primaryColor = "FF0000"});
  EXPECT_EQ(theme.primary(), QColor(Qt::red));
  EXPECT_EQ(theme.appBarBackground(), QColor(Qt::red));
  EXPECT_EQ(theme.appBarForeground(), QColor(Qt::white));
  EXPECT_EQ(changes, 1);
}

TEST_F(ThemeUiTest, TransparentAppBarShowsItsTitleInThePrimaryColour) {
  configure({.isAppBarTransparent = true, .primaryColor = "#00FF00"});
  EXPECT_EQ(theme.appBarBackground().alpha(), 0);
  EXPECT_EQ(theme.appBarForeground(), QColor(Qt::green));
  // Two keys change at once, so the test leaves open how many signals they cause.
  EXPECT_GE(changes, 1);
}

TEST_F(ThemeUiTest, MalformedPrimaryColorFallsBackToTheBuiltInOne) {
  configure({.primaryColor = "not a colour"});
  EXPECT_EQ(theme.primary(), QColor(0x3e, 0x66, 0xb9));
}

TEST_F(ThemeUiTest, NewColorsReachTheSwatchesAndTheirShades) {
  configure({.colorTheme = Json{{"assessments", "#FF0000"}}});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(theme.assessments(), QColor(Qt::red));
  EXPECT_EQ(theme.property("assessments").value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(theme.zoltNavy(), QColor(0x17, 0x29, 0x57));
  EXPECT_EQ(theme.shade("assessments", 500), QColor(Qt::red));
  // Shade 50 mixes 45 percent of the way to white: red 0x17 = 23 gives 23 + round(232 × 0.45 =
  // 104.4) = 127 = 0x7f.
  EXPECT_EQ(theme.shade("zoltNavy", 50), QColor(0x7f, 0x89, 0xa3));
  // 150 lies between two shade keys and is not rounded to either.
  EXPECT_FALSE(theme.shade("assessments", 150).isValid());
  // Shades go by the field name zoltNavy; the host's key zolt_navy is unknown here and gives an
  // invalid colour.
  EXPECT_FALSE(theme.shade("zolt_navy", 500).isValid());
}

TEST_F(ThemeUiTest, NewTextStylesReachTheFonts) {
  // Each entry leaves something out on purpose: title_large has no weight or font, body_large no
  // size. The weight then becomes normal, not the bold of the default title.
  configure({.textTheme = Json{{"title_large", {{"size", 20}}}, {"body_large", {{"font", "Serif"}, {"weight", 300}}}}});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(theme.titleLarge().pixelSize(), 20);
  EXPECT_EQ(theme.titleLarge().weight(), QFont::Normal);
  EXPECT_EQ(theme.titleLarge().family(), fallbackFamily());
  EXPECT_EQ(theme.bodyLarge().family(), "Serif");
  EXPECT_EQ(theme.bodyLarge().weight(), QFont::Light);
}

TEST_F(ThemeUiTest, AppBarTitleIsLabelMediumInTheHostFontFamily) {
  // The entry names no font, which leaves room for the host's fontFamily in the app bar title.
  configure({.fontFamily = "Serif", .textTheme = Json{{"label_medium", {{"size", 15}, {"weight", 500}}}}});
  const QFont title = theme.appBarTitleFont();
  EXPECT_EQ(title.family(), "Serif");
  EXPECT_EQ(title.pixelSize(), 15);
  EXPECT_EQ(title.weight(), QFont::Medium);
  EXPECT_EQ(theme.labelMedium().family(), fallbackFamily());  // the style set itself is unchanged
}

// Styles without a family of their own take the module's family as soon as the app installs it,
// though the theme has answered before.
TEST_F(ThemeUiTest, StylesTakeTheModulesFamilyOnceItIsInstalled) {
  if (!QFile::exists(":/fonts/Montserrat-Regular.ttf")) GTEST_SKIP() << "Montserrat is not built in";
  // A family left installed by earlier code would make the checks below pass for the wrong reason.
  ASSERT_FALSE(QFontDatabase::hasFamily("Montserrat")) << "installed before the test";
  configure({.textTheme = Json{{"title_large", {{"size", 20}}}}});
  EXPECT_NE(theme.titleLarge().family(), "Montserrat");
  const int id = QFontDatabase::addApplicationFont(":/fonts/Montserrat-Regular.ttf");
  // addApplicationFont returns -1 when it cannot load the file.
  ASSERT_GE(id, 0);
  EXPECT_EQ(theme.titleLarge().family(), "Montserrat");
  // Fonts belong to the whole process, so the family is taken out again for later tests. The check
  // after it shows that the theme follows a removal too.
  QFontDatabase::removeApplicationFont(id);
  EXPECT_NE(theme.titleLarge().family(), "Montserrat");
}

// At namespace scope because Qt takes the message handler as a plain function pointer, so the
// lambda cannot capture a counter.
int qtMessages = 0;

TEST_F(ThemeUiTest, SizesQtCannotUseKeepTheApplicationSizeQuietly) {
  qtMessages = 0;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { ++qtMessages; });
  // Qt prints a warning when a font is given a pixel size of zero or less, so the theme must not
  // pass these sizes on.
  for (const int size : {0, -4}) {
    configure({.textTheme = Json{{"body_small", {{"size", size}}}}});
    EXPECT_EQ(theme.bodySmall().pixelSize(), QFont().pixelSize()) << size;
  }
  // The handler is global to the process and goes back before the final check, so later messages
  // are reported as usual.
  qInstallMessageHandler(previous);
  EXPECT_EQ(qtMessages, 0);
}

TEST_F(ThemeUiTest, OtherConfigurationEmitsNothing) {
  configure({.apiKey = "key", .startingPage = "dashboard", .userId = "user"});
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace zolt
