import QtQuick
import Zolt

// The app root: the pages of the route table over the theme. The stack mirrors the navigator,
// which a new starting route resets. Pages change at once, without transitions.
Item {
    id: root
    width: 390
    height: 844
    focus: true

    // The system back: first the page on top, if it has a back of its own (a page asks before it
    // leaves, or closes the dialog open over it); then the frame's back rule.
    Keys.onEscapePressed: root.back()
    Keys.onBackPressed: root.back()

    function back() {
        if (!stack.handleBack())
            Navigator.back()
    }

    PageRegistry {
        id: registry
    }

    PageStack {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
    }

    // Back and Escape reach the navigator through this item: when the focus falls out of the
    // pages (a closed dialog took it with it), it comes back here.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const window = root.Window.window
            if (window && (!window.activeFocusItem || window.activeFocusItem === window.contentItem))
                root.forceActiveFocus()
        }
    }

    Connections {
        target: Navigator
        function onStackReset(routeName: string, location: string, pageKey: int) {
            stack.clear()
            stack.push(registry.componentFor(routeName))
            root.forceActiveFocus()
        }
        function onPagePushed(routeName: string, location: string, pageKey: int) {
            stack.push(registry.componentFor(routeName))
        }
        function onPagePopped() {
            stack.pop()
        }
        function onPageReplaced(routeName: string, location: string, pageKey: int) {
            stack.replace(registry.componentFor(routeName))
        }
    }

    Component.onCompleted: Navigator.start()
}
