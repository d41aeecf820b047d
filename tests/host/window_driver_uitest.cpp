#include <gtest/gtest.h>

#include <string>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QStyleHints>
#include <QTest>

#include "support/qml_fixture.h"
#include "support/task_outcome.h"
#include "window_driver.h"

namespace zolt {
namespace {

class WindowDriverTest : public ::testing::Test {
 protected:
  QQuickItem* show(const std::string& body) {
    const std::string qml =
        "import QtQuick\nimport Zolt\nItem {\n  id: root\n  width: 390\n  height: 844\n" + body + "\n}\n";
    return ui.load(QByteArray::fromStdString(qml));
  }
  void tapAt(QQuickItem* item, bool twice) {
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    ASSERT_TRUE(outcomeOf(driver.tapAt(centre, twice)).succeeded());
  }
  // Lets a control that waits out the double-tap interval decide what a tap was.
  static void waitOutDoubleTap() { QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 150); }
  static StepTarget text(const std::string& value) { return StepTarget{StepTarget::By::text, value, value}; }

  QmlFixture ui;
  WindowDriver driver{&ui.view()};
};

constexpr const char* kDoubleTapControl = R"(
  property int taps: 0
  property int doubleTaps: 0
  TapSurface {
    objectName: "previous"
    width: 80; height: 80
    accessibleName: "Previous"
    doubleTapEnabled: true
    onTapped: root.taps++
    onDoubleTapped: root.doubleTaps++
  })";

// A control with a double-tap action sees a double tap as one double tap, and single taps in a
// row never as a double tap, however close together a script sends them.
TEST_F(WindowDriverTest, ADoubleTapIsOneDoubleTapAndTapsInARowStaySingle) {
  QQuickItem* root = show(kDoubleTapControl);
  ASSERT_TRUE(root);
  QQuickItem* previous = ui.byName("previous");
  tapAt(previous, true);
  waitOutDoubleTap();
  EXPECT_EQ(root->property("doubleTaps").toInt(), 1);
  EXPECT_EQ(root->property("taps").toInt(), 0);

  // Two quick single taps never join into a double tap; the control, which waits out the interval
  // on its own clock after each tap, runs its tap once for them.
  tapAt(previous, false);
  tapAt(previous, false);
  waitOutDoubleTap();
  EXPECT_EQ(root->property("doubleTaps").toInt(), 1);
  EXPECT_EQ(root->property("taps").toInt(), 1);
}

// What a clipping ancestor cuts away is not shown, so neither a script's waitText nor the monkey
// sees a section folded to no height; what overflows an item that does not clip is shown.
TEST_F(WindowDriverTest, WhatAClippingAncestorCutsAwayIsNotShown) {
  ASSERT_TRUE(show(R"(
  Column {
    Item {
      objectName: "fold"
      width: 200; height: 0; clip: true
      Text { objectName: "folded"; text: "0:05" }
    }
    Item {
      width: 200; height: 40; clip: true
      Text { objectName: "pastTheEdge"; y: 60; text: "Below" }
      Text { objectName: "halfIn"; y: 20; height: 40; text: "Half" }
    }
    Item {
      width: 200; height: 0
      Text { objectName: "overflowing"; text: "Open" }
    }
  })"));
  const auto shown = [&](const char* name) { return WindowDriver::isShown(ui.byName(name)); };
  EXPECT_FALSE(shown("folded"));
  EXPECT_FALSE(shown("pastTheEdge"));
  EXPECT_TRUE(shown("halfIn"));
  EXPECT_TRUE(shown("overflowing"));
  ui.byName("fold")->setHeight(40);
  EXPECT_TRUE(shown("folded"));
}

struct TargetCase {
  const char* name;
  const char* qml;
  const char* target;
  const char* reached;  // objectName of the item the tap goes to
};

class TapTargetTest : public WindowDriverTest, public ::testing::WithParamInterface<TargetCase> {};

// Which item a tap on a text goes to, and that the press there reaches what reacts to it.
TEST_P(TapTargetTest, ATapGoesToWhatReactsToIt) {
  const TargetCase& c = GetParam();
  QQuickItem* root = show(std::string("  property string tapped: \"\"\n") + c.qml);
  ASSERT_TRUE(root);
  QQuickItem* item = driver.findTapTarget(text(c.target));
  ASSERT_TRUE(item);
  tapAt(item, false);
  ui.settle();
  EXPECT_EQ(root->property("tapped").toString().toStdString(), c.reached);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapTargetTest,
    ::testing::Values(
        // The plain text is declared after the control, so it is found first from the top; the
        // control that has the same accessible name wins over it.
        TargetCase{"ControlBesideAPlainText", R"(
  Row {
    TapSurface { width: 120; height: 48; accessibleName: "Save"; onTapped: root.tapped = "control" }
    Text { width: 120; height: 48; text: "Save" }
  })",
                   "Save", "control"},
        TargetCase{"TextInsideACardTapsTheCard", R"(
  TapSurface {
    width: 200; height: 100
    onTapped: root.tapped = "card"
    Text { anchors.centerIn: parent; text: "Squats" }
  })",
                   "Squats", "card"},
        TargetCase{"ADisabledControlLosesToAnEnabledOne", R"(
  Column {
    TapSurface { width: 120; height: 48; enabled: false; accessibleName: "Go"; onTapped: root.tapped = "disabled" }
    TapSurface { width: 120; height: 48; accessibleName: "Go"; onTapped: root.tapped = "enabled" }
  })",
                   "Go", "enabled"}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolt
