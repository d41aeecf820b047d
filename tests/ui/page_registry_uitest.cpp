#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>

#include "support/qml_fixture.h"

namespace zolt {
namespace {

// The registry in a snippet that can ask it for pages and tell how far a page has loaded.
class PageRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = ui.load(
        "import QtQuick\nimport Zolt\n"
        "Item {\n"
        "  PageRegistry { id: registry }\n"
        "  function statusOf(route) {\n"
        "    const component = registry.componentFor(route)\n"
        "    return component ? component.status : -1\n"
        "  }\n"
        "  function preparedStatus(route) {\n"
        "    const component = registry.made[Navigator.pageUrl(route)]\n"
        "    return component ? component.status : -1\n"
        "  }\n"
        "}\n");
    ASSERT_TRUE(root);
  }
  int call(const char* function, const char* route) {
    QVariant status;
    QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, status), Q_ARG(QVariant, QString(route)));
    return status.toInt();
  }

  QmlFixture ui;
  QQuickItem* root = nullptr;
};

TEST_F(PageRegistryTest, TheEmptyKeysPageStartsLoadingTheDirectoryWhichIsReadyWhenAskedForMidLoad) {
  EXPECT_EQ(call("preparedStatus", "directory"), -1);
  EXPECT_EQ(call("statusOf", "empty-keys"), QQmlComponent::Ready);
  EXPECT_NE(call("preparedStatus", "directory"), -1) << "the directory did not start loading";
  // Asked for before any event ran: made at once, not handed over half-loaded.
  EXPECT_EQ(call("statusOf", "directory"), QQmlComponent::Ready);
  EXPECT_EQ(call("preparedStatus", "directory"), QQmlComponent::Ready);
}

TEST_F(PageRegistryTest, OtherPagesLoadNothingAhead) {
  EXPECT_EQ(call("statusOf", "assessments"), QQmlComponent::Ready);
  EXPECT_EQ(call("preparedStatus", "directory"), -1);
}

}  // namespace
}  // namespace zolt
