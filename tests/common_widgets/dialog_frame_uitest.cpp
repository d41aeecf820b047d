/*
 * Loads each of the two audio settings dialogs into a 390 by 844 scene, opens it, and measures its
 * panel against the button found by the text "Close". The dialog sits in an Item whose `shown`
 * property hands it to C++, because a QML id cannot be looked up from outside. Both dialogs pass
 * through the same checks in one fixture, so each message carries the case name.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>
#include <QRectF>

#include "support/qml_fixture.h"

namespace zolt {
namespace {

// Both audio settings dialogs, the workout's and the walkthrough's, show one panel: 345 wide,
// white, with the round close button inside it at its top right corner.
TEST(DialogFrameTest, TheAudioSettingsDialogsHaveTheirCloseButtonAtThePanelsTopRight) {
  const struct {
    const char* name;
    const char* dialog;
  } cases[] = {
      {"workout", "DialogFrame { id: dialog; AudioSettingsContent { width: parent.width; engine: AudioSettingsModel.Workout } }"},
      {"prescription",
       "PrescriptionAudioSettingsDialog { id: dialog; pageModel: PrescriptionOverviewPageModel {} }"},
  };
  QmlFixture ui;
  for (const auto& c : cases) {
    QQuickItem* root = ui.load(QByteArray("import QtQuick\nimport Zolt\nItem {\n  width: 390\n  height: 844\n"
                                          "  property QtObject shown: dialog\n  ") +
                               c.dialog + "\n}\n");
    ASSERT_TRUE(root) << c.name;
    QObject* dialog = root->property("shown").value<QObject*>();
    ASSERT_TRUE(dialog) << c.name;
    QMetaObject::invokeMethod(dialog, "open");
    ui.settle();
    ASSERT_TRUE(dialog->property("opened").toBool()) << c.name;

    auto* panel = dialog->property("background").value<QQuickItem*>();
    QQuickItem* close = ui.byText("Close");
    ASSERT_TRUE(panel && close) << c.name;
    // Each boundingRect is in its own item's coordinates, so both are mapped to the scene before
    // their edges are compared.
    const QRectF p = panel->mapRectToScene(panel->boundingRect());
    const QRectF b = close->mapRectToScene(close->boundingRect());
    EXPECT_EQ(p.width(), 345) << c.name;
    EXPECT_EQ(panel->property("color").value<QColor>(), QColor(Qt::white)) << c.name;
    EXPECT_TRUE(p.contains(b)) << c.name << ": the close button leaves the panel";
    EXPECT_LE(b.top() - p.top(), 16) << c.name << ": the close button is not at the top";
    EXPECT_LE(p.right() - b.right(), 16) << c.name << ": the close button is not at the right";
    // A button stretched across the panel would pass the edge checks above; this one needs its
    // left edge more than 172.5 from the panel's.
    EXPECT_GT(b.left() - p.left(), p.width() / 2) << c.name;
  }
}

}  // namespace
}  // namespace zolt
