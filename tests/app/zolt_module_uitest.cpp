#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "app/zolt_module.h"
#include "platform/qt/in_process_host_channel.h"
#include "support/fake_http_transport.h"
#include "support/fake_video_player.h"
#include "support/in_memory_media_cache.h"
#include "theme/presentation/theme.h"
#include "theme/text_theme.h"

namespace zolt {
namespace {

// The module as a host shows it, with test doubles at its edges.
class ZoltModuleTest : public ::testing::Test {
 protected:
  ZoltModuleTest() {
    ZoltModuleAdapters adapters;
    adapters.http = std::make_shared<FakeHttpTransport>();
    adapters.media = std::make_shared<InMemoryMediaCache>();
    adapters.videoPlayers = std::make_shared<FakeVideoPlayerFactory>();
    module = std::make_unique<ZoltModule>(std::shared_ptr<HostChannel>(std::move(channels.module)), adapters);
  }

  QQuickView* show() { return qobject_cast<QQuickView*>(module->show(QSize(390, 844))); }

  InProcessHostChannel::Pair channels = InProcessHostChannel::createPair();
  std::unique_ptr<ZoltModule> module;
};

// The process's default locale, changed for one test.
class ProcessLocale {
 public:
  explicit ProcessLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~ProcessLocale() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

TEST_F(ZoltModuleTest, ItsQmlRunsInAmericanEnglishWhateverTheProcessLocale) {
  const ProcessLocale german(QLocale(QLocale::German, QLocale::Germany));
  QQuickView* view = show();
  ASSERT_TRUE(view && view->rootObject());

  QQmlComponent probe(view->engine());
  probe.setData(
      "import QtQuick\nimport QtQuick.Controls.Basic\n"
      "Control {\n"
      "  readonly property string uiLanguage: Qt.uiLanguage\n"
      "  readonly property string controlLocale: locale.name\n"
      "  readonly property string number: Number(1234.5).toLocaleString(locale, 'f', 1)\n"
      "}\n",
      QUrl());
  std::unique_ptr<QObject> object(probe.beginCreate(view->engine()->rootContext()));
  ASSERT_TRUE(object) << probe.errorString().toStdString();
  // Placed in the module's page stack, as the controls of its pages are.
  QQuickItem* stack = view->rootObject()->findChild<QQuickItem*>("pageStack");
  ASSERT_TRUE(stack);
  qobject_cast<QQuickItem*>(object.get())->setParentItem(stack);
  probe.completeCreate();

  EXPECT_EQ(object->property("uiLanguage").toString(), "en_US");
  EXPECT_EQ(object->property("controlLocale").toString(), "en_US");
  EXPECT_EQ(object->property("number").toString(), "1,234.5");
  // The host's own locale is not the module's business.
  EXPECT_EQ(QLocale().name(), "de_DE");
}

TEST_F(ZoltModuleTest, TheFirstPageIsMadeWithTheModulesFontInstalled) {
  if (!QFile::exists(":/fonts/Montserrat-Regular.ttf")) GTEST_SKIP() << "Montserrat is not built in";
  // The font registers on a thread of its own; show() makes the page only once it is in, without
  // waiting for any event.
  QQuickView* view = show();
  ASSERT_TRUE(view && view->rootObject());
  EXPECT_TRUE(QFontDatabase::hasFamily("Montserrat"));
  const auto* page = view->rootObject()->findChild<QQuickItem*>("errorEmptyKeys");
  ASSERT_TRUE(page);
  const auto* text = page->findChild<QQuickItem*>();
  ASSERT_TRUE(text);
  EXPECT_EQ(QFontInfo(text->property("font").value<QFont>()).family().toStdString(), "Montserrat");
}

TEST_F(ZoltModuleTest, AModuleDroppedBeforeItIsShownWaitsForItsFontThread) {
  if (!QFile::exists(":/fonts/Montserrat-Regular.ttf")) GTEST_SKIP() << "Montserrat is not built in";
  module.reset();
  EXPECT_TRUE(QFontDatabase::hasFamily("Montserrat")) << "the registration was cut short";
}

TEST_F(ZoltModuleTest, ExtraBoldStylesDrawWithMontserratsExtraBoldFace) {
  if (!QFile::exists(":/fonts/Montserrat-Regular.ttf")) {
    GTEST_SKIP() << "Montserrat is not built in (scripts/setup fetches it into build/fonts)";
  }
  ASSERT_TRUE(QFile::exists(":/fonts/Montserrat-ExtraBold.ttf")) << "the 800 weight was not fetched with the others";
  // The first frame needs only the regular weight; the others are registered once it is shown.
  QQuickView* view = show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  ASSERT_TRUE(QTest::qWaitFor([] { return QFontDatabase::styles("Montserrat").contains("ExtraBold"); }, 5000))
      << "the other weights were not registered after the first frame";

  const TextTheme defaults;
  ASSERT_EQ(defaults.headlineLarge.fontWeight, 800);
  const QFontInfo drawn(Theme::toFont(defaults.headlineLarge));
  EXPECT_EQ(drawn.family(), "Montserrat");
  EXPECT_EQ(drawn.styleName(), "ExtraBold");
  EXPECT_EQ(drawn.weight(), 800);
}

}  // namespace
}  // namespace zolt
