import QtQuick
import QtQuick.Controls.Basic
import Zolt

// The app root: the pages of the route table over the theme. The stack mirrors the navigator,
// which a new starting route resets. Pages change at once, without transitions.
Item {
    id: root
    width: 390
    height: 844
    focus: true

    Keys.onEscapePressed: Navigator.back()
    Keys.onBackPressed: Navigator.back()

    PageRegistry {
        id: registry
    }

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
    }

    Connections {
        target: Navigator
        function onStackReset(routeName: string, location: string, pageKey: int) {
            stack.clear(StackView.Immediate)
            stack.push(registry.componentFor(routeName), {}, StackView.Immediate)
            root.forceActiveFocus()
        }
        function onPagePushed(routeName: string, location: string, pageKey: int) {
            stack.push(registry.componentFor(routeName), {}, StackView.Immediate)
        }
        function onPagePopped() {
            stack.pop(StackView.Immediate)
        }
        function onPageReplaced(routeName: string, location: string, pageKey: int) {
            stack.replace(registry.componentFor(routeName), {}, StackView.Immediate)
        }
    }

    Component.onCompleted: Navigator.start()
}
