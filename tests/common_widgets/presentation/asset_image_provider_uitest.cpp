#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickView>

#include "common_widgets/presentation/asset_image_provider.h"
#include "support/qml_fixture.h"

namespace zolt {
namespace {

struct AssetCase {
  const char* id;
  QSize requested;
  QSize expected;  // 0 by 0: no picture
};

class AssetImageProviderTest : public ::testing::TestWithParam<AssetCase> {};

TEST_P(AssetImageProviderTest, DecodesTheModulesPicturesAtMostAtTheirOwnSize) {
  const AssetCase& c = GetParam();
  AssetImageProvider provider;
  // A value that no case expects, so a provider that leaves the size unset fails, also where 0 by
  // 0 is expected.
  QSize size(-2, -2);
  const QImage image = provider.requestImage(c.id, &size, c.requested);
  EXPECT_EQ(image.size(), c.expected);
  EXPECT_EQ(size, c.expected);
}

// A request for 800 by 800 gives the picture's own 400 by 400, not an enlarged one. With a width
// of -1 or 0 only the height counts and the width follows the shape: 16 high gives 42 wide, 32
// gives 84.
INSTANTIATE_TEST_SUITE_P(
    Pictures, AssetImageProviderTest,
    ::testing::Values(AssetCase{"assessments_thumbnail.png", QSize(), QSize(400, 400)},
                      AssetCase{"assessments_thumbnail.png", QSize(200, 200), QSize(200, 200)},
                      AssetCase{"assessments_thumbnail.png", QSize(800, 800), QSize(400, 400)},
                      AssetCase{"zolt_logo_small.png", QSize(-1, 16), QSize(42, 16)},
                      AssetCase{"zolt_logo_small.png", QSize(0, 32), QSize(84, 32)},
                      // Only bare PNG names of the module's pictures.
                      AssetCase{"../assets/assessments_thumbnail.png", QSize(), QSize(0, 0)},
                      AssetCase{"icon_close.svg", QSize(), QSize(0, 0)},
                      AssetCase{"missing.png", QSize(), QSize(0, 0)}));

// A card of the directory asks for its picture at the size it shows, and gets it.
TEST(AssetImageInQmlTest, DirectoryCardShowsItsPictureAtItsOwnSize) {
  QmlFixture ui;
  ASSERT_TRUE(ui.load("import QtQuick\nimport Zolt\nItem { width: 390; height: 844\n"
                      "  DirectoryCard { picture: 'image://asset/prescriptions_thumbnail.png' } }"));
  QQuickItem* picture = ui.byName("directoryCardPicture");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(ui.settleUntil([&] { return picture->property("status").toInt() == 1; }));  // Image.Ready
  // The card shows 200 by 200 units, so a screen with a pixel ratio of 2 needs 400 by 400.
  EXPECT_EQ(picture->property("sourceSize").toSize(), QSize(200, 200) * ui.view().devicePixelRatio());
}

}  // namespace
}  // namespace zolt
