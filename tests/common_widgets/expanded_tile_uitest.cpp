/*
 * Sends real mouse presses to an ExpandedTile in a window and checks that a short press toggles it
 * while a long one does nothing. The QML scene counts the tile's tapped signals in `taps`, so a
 * test can tell a toggle from a tap action. The long-press time is an application-wide setting,
 * shortened for the life of each test.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QStyleHints>
#include <QTest>

#include "support/qml_fixture.h"

namespace zolt {
namespace {

// The long-press time, shortened so a held press takes a moment; restored afterwards.
class ShortLongPress {
 public:
  ShortLongPress() { QGuiApplication::styleHints()->setMousePressAndHoldInterval(kMs); }
  ~ShortLongPress() { QGuiApplication::styleHints()->setMousePressAndHoldInterval(saved_); }
  static constexpr int kMs = 100;

 private:
  // Member initialisers run before the constructor body, so this reads the old interval before it
  // is overwritten.
  int saved_ = QGuiApplication::styleHints()->mousePressAndHoldInterval();
};

class ExpandedTileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = ui.load(
        "import QtQuick\nimport Zolt\n"
        "Item {\n  width: 390\n  height: 844\n"
        "  property int taps: 0\n"
        "  ExpandedTile {\n"
        "    objectName: 'tile'\n"
        "    accessibleName: 'Question'\n"
        "    title: Text { text: 'Question' }\n"
        "    onTapped: parent.taps += 1\n"
        "    Text { text: 'Answers' }\n"
        "  }\n"
        "}\n");
    ASSERT_TRUE(root);
  }
  // Presses the header, holds it for holdMs, then lets go.
  void press(int holdMs) {
    QQuickItem* header = ui.byName("expandedTileHeader");
    ASSERT_TRUE(header);
    // Mouse events are sent in view coordinates, so the header's centre is mapped out of its own
    // coordinates first.
    const QPoint centre = header->mapToScene(QPointF(header->width() / 2, header->height() / 2)).toPoint();
    QTest::mousePress(&ui.view(), Qt::LeftButton, Qt::NoModifier, centre);
    // qWait keeps the event loop running during the hold, so a long-press timer can fire before
    // the release.
    QTest::qWait(holdMs);
    QTest::mouseRelease(&ui.view(), Qt::LeftButton, Qt::NoModifier, centre);
    ui.settle();
  }
  bool expanded() const { return ui.byName("tile")->property("expanded").toBool(); }
  int taps() const { return root->property("taps").toInt(); }

  // Declared before `ui`, so it is built first and destroyed last: the short interval holds for as
  // long as the scene exists.
  ShortLongPress shortLongPress;
  QmlFixture ui;
  QQuickItem* root = nullptr;
};

TEST_F(ExpandedTileTest, ALongPressOnTheHeaderDoesNothing) {
  // Holds for 300 ms against a long-press time of 100 ms, which leaves room for a slow machine.
  press(3 * ShortLongPress::kMs);
  EXPECT_FALSE(expanded());
  EXPECT_EQ(taps(), 0);
}

TEST_F(ExpandedTileTest, AShortPressTogglesTheTileAndRunsItsTapAction) {
  press(0);
  EXPECT_TRUE(expanded());
  EXPECT_EQ(taps(), 1);
  press(0);
  EXPECT_FALSE(expanded());
  EXPECT_EQ(taps(), 2);
}

}  // namespace
}  // namespace zolt
