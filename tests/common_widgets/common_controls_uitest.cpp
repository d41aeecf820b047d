/*
 * Drives the shared QML controls in a window and checks what a user would see and what the module
 * is told. Most tests load a QML snippet through show(), find items by text or object name, tap
 * them, and read results back from properties on the snippet's root, the navigator, the host
 * channel or the platform. Time is moved by the fixture's scheduler, and settle() or settleUntil()
 * lets pending work finish before a check. The tile list model is also tested alone, without QML.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QFile>
#include <QImage>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include "common_widgets/presentation/expanded_tile_list_model.h"
#include "common_widgets/timer/timer_controller.h"
#include "support/qml_fixture.h"
#include "ui/navigator.h"

using namespace std::chrono_literals;

namespace zolt {
namespace {

class CommonControlsTest : public ::testing::Test {
 protected:
  // Loads `body` as the content of an Item that imports the module.
  QQuickItem* show(const std::string& body) {
    // The snippet sits inside this Item, so parent in a top-level control of the snippet means the
    // root that show() returns. Properties declared at the start of a snippet land on that root,
    // where tests read and set them.
    const std::string qml = "import QtQuick\nimport Zolt\nItem {\n  width: 390\n  height: 844\n" + body + "\n}\n";
    return ui.load(QByteArray::fromStdString(qml));
  }

  // Looks through the whole list of messages rather than at the last one, so other traffic on the
  // channel does not matter.
  bool reported() const {
    for (const auto& [method, argument] : ui.channel->sent) {
      if (method == "receiveResult") return true;
    }
    return false;
  }

  QmlFixture ui;
};

// ---- leaving and going back ----

struct NavigationCase {
  const char* name;
  const char* control;
  const char* tapTarget;
  bool onSecondPage;
  bool leaves;  // sends the usage report and closes the module
};

class NavigationButtonTest : public CommonControlsTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationButtonTest, GoesBackOrLeaves) {
  const NavigationCase& c = GetParam();
  // Read before the push: going back and leaving both have to end at this route.
  const QString start = ui.navigator().currentLocation();
  if (c.onSecondPage) ui.navigator().push(QStringLiteral("/assessments"));
  ASSERT_TRUE(show(c.control));

  ui.tap(ui.byText(c.tapTarget));

  EXPECT_EQ(ui.navigator().currentLocation(), start);
  EXPECT_EQ(reported(), c.leaves);
  EXPECT_EQ(ui.platform->closeRequests, c.leaves ? 1 : 0);
}

// The same back button appears twice: with a page below it pops and sends nothing, on the first
// page it leaves the module. The close button leaves even from the second page.
INSTANTIATE_TEST_SUITE_P(
    Buttons, NavigationButtonTest,
    ::testing::Values(NavigationCase{"BackOnFirstPage", "CustomBackButton {}", "Back", false, true},
                      NavigationCase{"BackOnSecondPage", "CustomBackButton {}", "Back", true, false},
                      NavigationCase{"CloseOnSecondPage", "CustomCloseButton {}", "Close", true, true},
                      NavigationCase{"CloseSdkOnFirstPage", "CloseSdkButton {}", "Close", false, true},
                      NavigationCase{"ErrorScreenGoBack", "ErrorScreen { anchors.fill: parent }", "GO BACK", true,
                                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonControlsTest, ScaffoldBackButtonFollowsTheBackRule) {
  ui.navigator().push(QStringLiteral("/assessments"));
  ASSERT_TRUE(show("StackScaffold { anchors.fill: parent; showFooter: true }"));
  ASSERT_NE(ui.byText("Powered by"), nullptr);
  ui.tap(ui.byName("backButton"));
  // One route was pushed, so having nothing left to pop means the tap took that one off.
  EXPECT_FALSE(ui.navigator().canPop());
  EXPECT_FALSE(reported());
}

// ---- buttons ----

TEST_F(CommonControlsTest, PrimaryButtonIgnoresPressesWhileBusy) {
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "busy" : "idle");
    // Each pass loads a new root whose press count starts at 0, so the idle press cannot leak into
    // the busy pass.
    QQuickItem* root = show(std::string("property int presses: 0\nPrimaryButton { busy: ") + (busy ? "true" : "false") +
                            "; onClicked: parent.presses++ }");
    ASSERT_TRUE(root);
    QQuickItem* button = ui.byName("primaryButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("text").toString(), "CONFIRM");
    EXPECT_EQ(ui.byName("buttonBusyIndicator") != nullptr, busy);

    ui.tap(button);
    EXPECT_EQ(root->property("presses").toInt(), busy ? 0 : 1);
  }
}

TEST_F(CommonControlsTest, VideoControlsSwapPlayAndPauseAndReportEachButton) {
  QQuickItem* root = show(
      "property bool playing: false\n"
      "property var heard: []\n"
      "VideoPlayerControls {\n"
      "  width: parent.width; playing: parent.playing\n"
      "  onPrevious: parent.heard.push('previous')\n"
      "  onPreviousDoubleTap: parent.heard.push('previousDoubleTap')\n"
      "  onPlayPause: parent.heard.push('playPause')\n"
      "  onNext: parent.heard.push('next')\n"
      "}");
  ASSERT_TRUE(root);
  ASSERT_NE(ui.byText("Play"), nullptr);
  EXPECT_EQ(ui.byText("Pause"), nullptr);

  ui.tap(ui.byText("Play"));
  ui.tap(ui.byText("Next"));
  // A double tap on previous is the double-tap action alone, not a tap as well.
  ui.doubleTap(ui.byText("Previous"));
  EXPECT_EQ(root->property("heard").toStringList(), (QStringList{"playPause", "next", "previousDoubleTap"}));

  // The control takes its state from the owner, so the label changes when the root's property
  // does.
  root->setProperty("playing", true);
  EXPECT_NE(ui.byText("Pause"), nullptr);
  EXPECT_EQ(ui.byText("Play"), nullptr);
}

// ---- pictures ----

TEST_F(CommonControlsTest, CachedImageWithoutUrlShowsTheEmptyPanel) {
  ASSERT_TRUE(show("CachedImage { width: 160; height: 160 }"));
  EXPECT_NE(ui.byName("emptyImage"), nullptr);
  EXPECT_NE(ui.byText("No image found for this exercise."), nullptr);
  EXPECT_EQ(ui.byName("cachedImageBusy"), nullptr);
  EXPECT_EQ(ui.byName("cachedImageError"), nullptr);
}

TEST_F(CommonControlsTest, CachedImageShowsThePictureFromTheMediaCache) {
  QTemporaryDir dir;
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString file = dir.filePath("squat.png");
  ASSERT_TRUE(red.save(file));
  // Maps the URL to the local file, which is the picture the control has to end up showing.
  ui.media->store("https://media.example/squat.png", file.toStdString());

  ASSERT_TRUE(show("CachedImage { width: 160; height: 160; url: 'https://media.example/squat.png' }"));
  QQuickItem* picture = ui.byName("cachedImagePicture");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(ui.settleUntil([&] { return picture->property("status").toInt() == 1; }));  // Image.Ready
  // 8 by 8 is the size of the file saved above, not the 160 of the control, so the stored picture
  // itself was decoded.
  EXPECT_EQ(picture->property("sourceSize").toSize(), QSize(8, 8));
  EXPECT_EQ(ui.byName("cachedImageError"), nullptr);
  EXPECT_EQ(ui.byName("cachedImageBusy"), nullptr);
}

TEST_F(CommonControlsTest, CachedImageThatCannotLoadShowsTheErrorIcon) {
  // The cache holds nothing for this URL, so the fetch fails.
  ASSERT_TRUE(show("CachedImage { width: 160; height: 160; url: 'https://media.example/a b.png' }"));
  QQuickItem* picture = ui.byName("cachedImagePicture");
  ASSERT_TRUE(picture);
  // The whole URL becomes one path segment of the image provider's address: ':' turns into %3A,
  // '/' into %2F and the space into %20. FullyEncoded keeps those escapes in the compared string.
  EXPECT_EQ(picture->property("source").toUrl().toString(QUrl::FullyEncoded),
            "image://cached/https%3A%2F%2Fmedia.example%2Fa%20b.png");
  EXPECT_TRUE(ui.settleUntil([&] { return ui.byName("cachedImageError") != nullptr; }));
  EXPECT_EQ(ui.byName("emptyImage"), nullptr);
  EXPECT_EQ(ui.byName("cachedImageBusy"), nullptr);
}

// ---- the accordion ----

TEST_F(CommonControlsTest, TileListKeepsOneTileOpenAndIgnoresDisabledTiles) {
  ASSERT_TRUE(
      show("ExpandedTileList {\n"
           "  anchors.fill: parent\n"
           "  itemCount: 3\n"
           "  tile: Component {\n"
           "    ExpandedTile {\n"
           "      id: tile\n"
           "      objectName: 'tile' + index\n"
           "      headerEnabled: index !== 2\n"
           "      title: Text { text: 'Question ' + tile.index }\n"
           "      Text { text: 'Answers of ' + tile.index }\n"
           "    }\n"
           "  }\n"
           "}"));
  auto expanded = [&] {
    std::vector<bool> flags;
    for (int i = 0; i < 3; ++i) {
      QQuickItem* tile = ui.byName(QString("tile%1").arg(i));
      flags.push_back(tile && tile->property("expanded").toBool());
    }
    return flags;
  };
  // Each step starts from the state the last one left: tapping Question 1 opens it in the second
  // step and closes it in the fourth, because the disabled tile between them changed nothing.
  const struct {
    const char* tap;
    std::vector<bool> open;
  } steps[] = {
      {"Question 0", {true, false, false}},
      {"Question 1", {false, true, false}},  // opening a tile closes the one that was open
      {"Question 2", {false, true, false}},  // disabled: nothing changes
      {"Question 1", {false, false, false}},
  };
  for (const auto& step : steps) {
    ui.tap(ui.byText(step.tap));
    EXPECT_EQ(expanded(), step.open) << step.tap;
  }
}

TEST(ExpandedTileListModelTest, ControllersChangedFromOutsideFollowTheRule) {
  ExpandedTileListModel model;
  model.setCount(3);
  model.controller(0)->setExpanded(true);
  // Toggling controller 2 opens it, which must close tile 0 both in the model and in its
  // controller.
  model.controller(2)->toggle();
  EXPECT_FALSE(model.isExpanded(0));
  EXPECT_FALSE(model.controller(0)->expanded());
  EXPECT_TRUE(model.isExpanded(2));
  // With false as the second argument the tap is ignored, so tile 2 stays open.
  model.tap(2, false);
  EXPECT_TRUE(model.controller(2)->expanded());
  model.controller(2)->collapse();
  EXPECT_FALSE(model.isExpanded(2));
  // Valid indexes run from 0 to 2 here; one past either end gives null.
  EXPECT_EQ(model.controller(3), nullptr);
  EXPECT_EQ(model.controller(-1), nullptr);
}

TEST(ExpandedTileListModelTest, NewCountStartsAfreshWithEveryTileClosed) {
  ExpandedTileListModel model;
  model.setCount(2);
  model.tap(1, true);
  // Tile 1 is open at this point; a new count must not carry that over, not even for indexes that
  // existed before.
  model.setCount(4);
  EXPECT_EQ(model.count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(model.isExpanded(i)) << i;
  model.tap(3, true);
  EXPECT_TRUE(model.controller(3)->expanded());
}

// ---- the countdown text ----

TEST_F(CommonControlsTest, TimerTextShowsItsCountdownAndReleasesIt) {
  QQuickItem* root = show("property int seconds: 5\nTimerText { duration: parent.seconds }");
  ASSERT_TRUE(root);
  QQuickItem* label = ui.byName("timerTextLabel");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->property("text").toString(), "0:05");
  // Moves the fixture's clock, not real time: 5 seconds minus 2 leaves 0:03.
  ui.scheduler.advance(2s);
  EXPECT_EQ(label->property("text").toString(), "0:03");

  // A new duration switches the label to another countdown, since controllers are keyed by
  // duration. The one for 5 seconds loses its only watcher and must be gone after settling.
  root->setProperty("seconds", 60);
  ui.settle();
  EXPECT_EQ(label->property("text").toString(), "1:00");
  EXPECT_FALSE(ui.container.exists(timerController(5)));
  ui.scheduler.advance(1s);
  EXPECT_EQ(label->property("text").toString(), "0:59");

  // Unloading removes the last watcher, so the 60 second countdown must go as well.
  ui.unload();
  EXPECT_FALSE(ui.container.exists(timerController(60)));
}

TEST_F(CommonControlsTest, TimerTextsOfOneDurationShareTheCountdown) {
  ASSERT_TRUE(show("TimerText { objectName: 'a'; duration: 30 }\nTimerText { objectName: 'b'; duration: 30 }"));
  ui.scheduler.advance(3s);
  // Without this, both labels would show 0:27. One reset on the shared controller must bring both
  // back to 0:30.
  ui.container.notifier(timerController(30)).reset();
  ui.settle();
  for (const char* name : {"a", "b"}) {
    QQuickItem* label = ui.byName(name)->findChild<QQuickItem*>("timerTextLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("text").toString(), "0:30") << name;
  }
}

// ---- display controls ----

TEST_F(CommonControlsTest, InstructionsListShowsOneEntryPerTextAndNothingWhenEmpty) {
  for (const QStringList& texts : {QStringList{}, QStringList{"Stand tall", "Breathe out"}}) {
    QQuickItem* root = show("property var cues: []\nInstructionsList { width: 300; height: 220; texts: parent.cues }");
    ASSERT_TRUE(root);
    // Set after loading, so the list has to follow a change of its texts and not just their first
    // value.
    root->setProperty("cues", texts);
    ui.settle();
    EXPECT_EQ(ui.byName("instructionsList")->property("count").toInt(), texts.size());
    for (const QString& text : texts) EXPECT_NE(ui.byText(text), nullptr) << text.toStdString();
  }
}

TEST_F(CommonControlsTest, CardListTileAlwaysShowsTheCompletedBadge) {
  for (const char* value : {"", "20 min"}) {
    ASSERT_TRUE(show(std::string("CardListTile { width: 358; icon: 'qrc:/assets/clock_icon.svg'; title: 'Time'; "
                                 "value: '") +
                     value + "' }"));
    EXPECT_NE(ui.byName("assessmentIconStatus"), nullptr) << value;
  }
}

// ---- the round check box row ----

TEST_F(CommonControlsTest, CheckboxRowShowsOnlyWhatItsOwnerKeeps) {
  for (const bool ownerFollows : {false, true}) {
    SCOPED_TRACE(ownerFollows ? "owner follows" : "owner ignores");
    QQuickItem* root =
        show(std::string("property bool kept: false\n"
                         "property var reported: []\n"
                         "CircleCheckboxListTile {\n"
                         "  width: parent.width; title: 'Timing cues'; subtitle: 'Halfway and countdown'\n"
                         "  value: parent.kept\n"
                         "  onToggled: value => { parent.reported.push(value); ") +
             (ownerFollows ? "parent.kept = value" : "") + " }\n}");
    ASSERT_TRUE(root);
    ui.tap(ui.byText("Timing cues"));
    EXPECT_EQ(root->property("reported").toList(), QVariantList{true});
    EXPECT_EQ(ui.byName("checkMark") != nullptr, ownerFollows);
  }
}

// ---- effects ----

// Shadows, tints, the shimmer and rounded clipping are made where the renderer can draw them,
// after the controls show; where it cannot (the software renderer) the effects module, with its
// shader tooling, is never loaded.
TEST_F(CommonControlsTest, EffectsAreMadeOnlyWhereTheRendererDrawsThem) {
  QQuickItem* content = show(R"(
    TintedIcon { source: "qrc:/assets/icon_info.svg"; color: "red" }
    BoxShadow { y: 40; width: 100; height: 50; radius: 10 }
    Shimmer { y: 100; width: 100; height: 20; Rectangle { width: 100; height: 20 } }
    CachedImage { y: 140; width: 60; height: 60; radius: 12 }
    Rectangle { y: 220; width: 40; height: 40; layer.enabled: true; layer.effect: CardShadow {} }
  )");
  ASSERT_TRUE(content);
  const auto effects = [&] {
    std::vector<QQuickItem*> found;
    // A lambda cannot name itself, so the recursion goes through a std::function captured by
    // reference. It walks the visual children from the window's content item down and collects the
    // items by object name.
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (item->objectName() == QStringLiteral("graphicalEffect")) found.push_back(item);
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(ui.view().contentItem());
    return found;
  };
  // The API is unknown until the window's scene graph starts, and the branch below depends on it.
  ASSERT_TRUE(ui.settleUntil([&] { return ui.view().rendererInterface()->graphicsApi() != QSGRendererInterface::Unknown; }));
  // The icon, the box shadow, the shimmer, the image's corners and the layer's shadow.
  ASSERT_GE(effects().size(), 5);

  if (ui.view().rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
    ui.settle();
    for (QQuickItem* effect : effects()) EXPECT_FALSE(effect->property("drawn").toBool());
    // On Linux this file lists what is mapped into the process, so a loaded shader tools library
    // would show up here by name.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("ShaderTools"));
  } else {
    // Effects are drawn some time after the controls show. The tree is searched again on each
    // poll, so the effects present at that moment all have to be drawn.
    EXPECT_TRUE(ui.settleUntil([&] {
      for (QQuickItem* effect : effects()) {
        if (!effect->property("drawn").toBool()) return false;
      }
      return true;
    }));
  }
}

}  // namespace
}  // namespace zolt
