/*
 * Loads small QML snippets into a live window, drives their controls through Qt's accessibility
 * interfaces and synthetic key clicks, and reads the outcome back from properties on the snippet's
 * root item. Controls report by raising `taps` or appending to `completed`, so a test sees both
 * whether something was reported and how often. The window has to be active before keys are sent,
 * and a snippet has to be shown before its counters are read, because the counters live on the
 * root that show() stores.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "support/qml_fixture.h"
#include "ui/accessible_tree.h"

namespace zolt {
namespace {

// The shared controls as a screen reader and a keyboard use them: the accessibility actions and
// values, the keys, and the tree the module's window gives screen readers.
class AccessibilityTest : public ::testing::Test {
 protected:
  AccessibilityTest() {
    installModuleAccessibility();
    markAsModuleWindow(&ui.view());
    // Keys go to the window that is active.
    ui.view().requestActivate();
    // The ASSERT macros return from the enclosing function and cannot be used in a constructor, so
    // a window that does not become active is recorded as a failure and the test body still runs.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ui.view()));
  }

  // Loads `body` inside an Item that imports the module and counts what its controls report.
  QQuickItem* show(const std::string& body) {
    // `body` lands directly inside the outer Item, so it may give that Item an id or more
    // properties. Controls placed at its top level reach the counters through `parent`; deeper
    // ones need an id.
    const std::string qml =
        "import QtQuick\nimport Zolt\nItem {\n  width: 390\n  height: 844\n"
        "  property int taps: 0\n  property var completed: []\n" +
        body + "\n}\n";
    root = ui.load(QByteArray::fromStdString(qml));
    return root;
  }

  // Returns null both when no item has that name and when Qt offers no interface for it, so
  // callers check once for either.
  QAccessibleInterface* accessible(const char* objectName) {
    QQuickItem* item = ui.byName(objectName);
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
  }

  // The ASSERT leaves only this helper, not the test that called it; callers still have to check
  // what they use afterwards.
  void press(const char* objectName) {
    QAccessibleInterface* iface = accessible(objectName);
    ASSERT_TRUE(iface && iface->actionInterface()) << objectName << " offers no actions";
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ui.settle();
  }

  // The key goes to the window rather than to an item, so whichever item holds the active focus
  // receives it. Set the focus first.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&ui.view(), key, modifiers);
    ui.settle();
  }

  // Valid only after a successful show(): `root` is null until then.
  int taps() const { return root->property("taps").toInt(); }
  QVariantList completed() const { return root->property("completed").toList(); }
  QQuickItem* focused() const { return ui.view().activeFocusItem(); }

  QmlFixture ui;
  QQuickItem* root = nullptr;
};

// ---- pressing ----

struct PressCase {
  const char* name;
  // QML source that must set both the id and the objectName to `target`: the id is used to disable
  // the control, the objectName to find it.
  const char* control;
  bool enabled;
  int taps;
};

class PressTest : public AccessibilityTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, AScreenReadersPressIsATapAndNothingWhenDisabled) {
  const PressCase& c = GetParam();
  // The control is disabled from the root's onCompleted, so an enabled and a disabled case can
  // share the same control source.
  ASSERT_TRUE(show(std::string(c.control) + (c.enabled ? "" : "\n  Component.onCompleted: target.enabled = false")));
  press("target");
  EXPECT_EQ(taps(), c.taps);
  QAccessibleInterface* iface = accessible("target");
  ASSERT_TRUE(iface);
  EXPECT_EQ(iface->state().disabled, !c.enabled) << "the tree says whether it can be pressed";
}

// The generator turns each case's name into part of the test name, where googletest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, PressTest,
    ::testing::Values(
        PressCase{"TapSurface", "TapSurface { id: target; objectName: 'target'; width: 100; height: 40; accessibleName: 'Go'; onTapped: parent.taps++ }", true, 1},
        PressCase{"DisabledTapSurface", "TapSurface { id: target; objectName: 'target'; width: 100; height: 40; accessibleName: 'Go'; onTapped: parent.taps++ }", false, 0},
        PressCase{"FilledButton", "FilledButton { id: target; objectName: 'target'; text: 'CONFIRM'; onClicked: parent.taps++ }", true, 1},
        PressCase{"DisabledFilledButton", "FilledButton { id: target; objectName: 'target'; text: 'CONFIRM'; onClicked: parent.taps++ }", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the keyboard ----

TEST_F(AccessibilityTest, TabReachesEachControlInOrderAndSpaceOrReturnTapsIt) {
  // The two controls add different amounts, so the total tells which one was tapped: Space and
  // Return on the first give 2, then Return and Enter on the second add 20, making 22. They use
  // the id `root` because their parent is the Column.
  ASSERT_TRUE(show(
      "  Column {\n"
      "    TapSurface { objectName: 'first'; width: 100; height: 40; accessibleName: 'First'; onTapped: root.taps += 1 }\n"
      "    TapSurface { objectName: 'off'; width: 100; height: 40; accessibleName: 'Off'; enabled: false }\n"
      "    FilledButton { objectName: 'second'; text: 'SECOND'; onClicked: root.taps += 10 }\n"
      "  }\n"
      "  id: root\n"));
  // Gives the Tab order a known start, from which one Tab must land on the first control.
  root->forceActiveFocus();
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), ui.byName("first"));
  EXPECT_TRUE(ui.byName("first")->findChild<QQuickItem*>("focusRing")->isVisible()) << "the focus shows";
  key(Qt::Key_Space);
  key(Qt::Key_Return);
  EXPECT_EQ(taps(), 2);

  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), ui.byName("second")) << "a disabled control is passed over";
  key(Qt::Key_Return);
  key(Qt::Key_Enter);
  EXPECT_EQ(taps(), 22);

  // Going backwards has to pass over the disabled control as well.
  key(Qt::Key_Backtab);
  EXPECT_EQ(focused(), ui.byName("first"));
}

// ---- the slider ----

struct SliderCase {
  const char* name;
  std::function<void(QAccessibleInterface*)> act;
  // Both the value reported once and the value the slider ends on.
  double chosen;
};

class SliderTest : public AccessibilityTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTest, AValueChosenWithoutAFingerIsTakenAsALetGo) {
  const SliderCase& c = GetParam();
  // The handler plays an owner that accepts the choice: it records the value and writes it back to
  // `current`. Starting at 1, the cases end on 3, 2 or 0, so an action that did nothing would
  // fail.
  ASSERT_TRUE(show(
      "  CustomSlider { id: slider; objectName: 'slider'; to: 4; current: 1; valueText: 'Answer ' + value\n"
      "    Accessible.name: 'Squat score'\n"
      "    onChangeCompleted: v => { parent.completed = parent.completed.concat([v]); current = v } }\n"));
  QAccessibleInterface* iface = accessible("slider");
  ASSERT_TRUE(iface && iface->valueInterface());
  EXPECT_EQ(iface->valueInterface()->maximumValue().toDouble(), 4.0) << "the range ends at `to`";
  EXPECT_EQ(iface->text(QAccessible::Name), "Squat score");
  EXPECT_EQ(iface->text(QAccessible::Description), "Answer 1");

  c.act(iface);
  ui.settle();
  // Comparing the whole list demands exactly one report; a missing or repeated one fails.
  EXPECT_EQ(completed(), QVariantList{c.chosen});
  EXPECT_EQ(iface->valueInterface()->currentValue().toDouble(), c.chosen);
  // QString::arg prints a whole double without decimals, so 3.0 becomes "Answer 3", the same text
  // QML builds from the number.
  EXPECT_EQ(iface->text(QAccessible::Description), QString("Answer %1").arg(c.chosen));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SliderTest,
    ::testing::Values(
        SliderCase{"Value", [](QAccessibleInterface* s) { s->valueInterface()->setCurrentValue(3.0); }, 3.0},
        SliderCase{"Increase", [](QAccessibleInterface* s) { s->actionInterface()->doAction(QAccessibleActionInterface::increaseAction()); }, 2.0},
        SliderCase{"Decrease", [](QAccessibleInterface* s) { s->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction()); }, 0.0},
        SliderCase{"RightKey", [](QAccessibleInterface* s) {
          // A key reaches the slider only while it has the focus, unlike the accessibility
          // actions, which address it directly.
          auto* item = qobject_cast<QQuickItem*>(s->object());
          item->forceActiveFocus();
          QTest::keyClick(item->window(), Qt::Key_Right);
        }, 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessibilityTest, TheSliderFollowingItsOwnerChoosesNothing) {
  ASSERT_TRUE(show(
      "  CustomSlider { id: slider; objectName: 'slider'; to: 4; current: 1\n"
      "    onChangeCompleted: v => parent.completed = parent.completed.concat([v]) }\n"));
  // Here `current` is changed from outside, from 1 to 3 to 0. The slider's value must follow, yet
  // nothing may be reported as a choice.
  ui.byName("slider")->setProperty("current", 3);
  ui.settle();
  ui.byName("slider")->setProperty("current", 0);
  ui.settle();
  EXPECT_EQ(ui.byName("slider")->property("value").toDouble(), 0.0);
  EXPECT_TRUE(completed().isEmpty());
}

// ---- the tree and dialogs ----

QStringList childNames(QAccessibleInterface* iface) {
  // Lists direct children only, in tree order. A null child is kept as a visible placeholder, so
  // it shows up as a mismatch instead of crashing the test.
  QStringList names;
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    names << (child ? child->text(QAccessible::Name) : QStringLiteral("<null>"));
  }
  return names;
}

TEST_F(AccessibilityTest, HiddenItemsLeaveTheTreeAndAnOpenDialogIsAllThereIs) {
  ASSERT_TRUE(show(
      "  id: root\n"
      "  property bool dialogOpen: false\n"
      "  Keys.onEscapePressed: root.dialogOpen = false\n"
      "  Item { visible: false\n"
      "    TapSurface { width: 10; height: 10; accessibleName: 'Left page' } }\n"
      "  Column {\n"
      "    TextLabel { text: 'Title'; heading: true }\n"
      "    TapSurface { objectName: 'opener'; width: 100; height: 40; accessibleName: 'Open' }\n"
      "  }\n"
      "  DialogLayer { objectName: 'dialog'; anchors.fill: parent; title: 'Error'; visible: root.dialogOpen\n"
      "    Column {\n"
      "      TextLabel { text: 'It failed' }\n"
      "      TapSurface { objectName: 'one'; width: 100; height: 40; accessibleName: 'One' }\n"
      "      TapSurface { objectName: 'two'; width: 100; height: 40; accessibleName: 'Two' }\n"
      "    } }\n"));
  // This one interface is asked again after every change, so the lists must reflect the current
  // tree.
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&ui.view());
  ASSERT_TRUE(window);
  // The Column adds no level of its own: its label and button are expected directly under the
  // window.
  EXPECT_EQ(childNames(window), (QStringList{"Title", "Open"}));

  // The opener must hold the focus before the dialog opens, since the last checks expect it to
  // return there.
  ui.byName("opener")->forceActiveFocus();
  root->setProperty("dialogOpen", true);
  ui.settle();
  ASSERT_EQ(childNames(window), QStringList{"Error"}) << "the page behind leaves the tree";
  // The ASSERT above has established that the dialog is the only child, so index 0 is certain to
  // be it.
  QAccessibleInterface* dialog = window->child(0);
  EXPECT_EQ(dialog->role(), QAccessible::Dialog);
  EXPECT_EQ(childNames(dialog), (QStringList{"It failed", "One", "Two"}));

  EXPECT_EQ(focused(), ui.byName("one")) << "the dialog takes the focus";
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), ui.byName("two"));
  // Tab past the last control coming back to the first is read through AT-SPI in the module's
  // own window (accessibility_tree_uitest.py): in this snippet's window the focus leaves the
  // dialog for the window itself, which the dialog does not see.

  key(Qt::Key_Escape);
  EXPECT_FALSE(root->property("dialogOpen").toBool()) << "Escape goes on to the page's back, which closes it";
  EXPECT_EQ(focused(), ui.byName("opener")) << "the focus goes back";
  EXPECT_EQ(childNames(window), (QStringList{"Title", "Open"}));
}

}  // namespace
}  // namespace zolt
