/*
 * Checks the colour of the slider's filled part under the software renderer. A guard object
 * selects that renderer before the fixture makes its window, and the test reads the fill's colour
 * first with the slider enabled and then disabled. The expected colours come from the theme
 * through properties on the QML root, so the test holds no colour values of its own.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "support/qml_fixture.h"

namespace zolt {
namespace {

// Windows made while it lives draw with the software renderer, as under QT_QUICK_BACKEND=software.
class SoftwareRenderer {
 public:
  SoftwareRenderer() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
  ~SoftwareRenderer() { QQuickWindow::setGraphicsApi(saved_); }

 private:
  // Default member initializers run before the constructor body, so this holds the API from before
  // the switch.
  QSGRendererInterface::GraphicsApi saved_ = QQuickWindow::graphicsApi();
};

class CustomSliderSoftwareTest : public ::testing::Test {
 protected:
  SoftwareRenderer renderer;  // before the fixture makes its window
  // Members are destroyed in reverse order, so the fixture goes before the renderer setting is
  // restored.
  QmlFixture ui;
};

TEST_F(CustomSliderSoftwareTest, TheFilledPartKeepsItsEnabledColourWithoutTheGradient) {
  QQuickItem* root = ui.load(
      "import QtQuick\nimport Zolt\n"
      "Item {\n  width: 390\n  height: 844\n"
      "  readonly property int api: GraphicsInfo.api\n"
      "  readonly property color enabledFill: Theme.primary\n"
      "  readonly property color disabledFill: ControlColors.sliderDisabledActive\n"
      "  CustomSlider { objectName: 'slider'; to: 10; value: 4 }\n"
      "}\n");
  ASSERT_TRUE(root);
  ASSERT_TRUE(ui.settleUntil([&] { return root->property("api").toInt() == QSGRendererInterface::Software; }))
      << "the window draws with API " << root->property("api").toInt();
  QQuickItem* fill = ui.byName("sliderFill");
  ASSERT_TRUE(fill) << "the filled part shows under the software renderer";
  const QColor enabledFill = root->property("enabledFill").value<QColor>();
  const QColor disabledFill = root->property("disabledFill").value<QColor>();
  // If both colours were equal, the checks below could not tell the two states apart.
  ASSERT_NE(enabledFill, disabledFill);
  EXPECT_EQ(fill->property("color").value<QColor>(), enabledFill);

  ui.byName("slider")->setEnabled(false);
  ui.settle();
  EXPECT_EQ(fill->property("color").value<QColor>(), disabledFill);
}

}  // namespace
}  // namespace zolt
