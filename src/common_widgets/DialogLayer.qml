import QtQuick
import Zolt

// The root of a dialog drawn inside its page. While it shows, screen readers read only it (the
// module's window lists an open dialog alone), it holds the keyboard focus and keeps Tab among its
// own controls; when it goes, the focus returns to where it was. Back and Escape go on to the
// page, whose system back knows what a back does while the dialog shows.
FocusScope {
    id: root

    property string title

    // Where the focus was when it showed, and the last of its own controls that had it.
    property Item previousFocus: null
    property Item lastFocus: null

    Accessible.role: Accessible.Dialog
    Accessible.name: title

    onVisibleChanged: visible ? taking.restart() : giveBack()
    Component.onCompleted: {
        if (visible)
            taking.restart()
    }

    // Takes the focus once its controls show too, after the change that showed it.
    Timer {
        id: taking
        interval: 0
        onTriggered: root.take()
    }

    function holds(item: Item): bool {
        for (let at = item; at; at = at.parent) {
            if (at === root)
                return true
        }
        return false
    }

    function take() {
        if (!root.visible)
            return
        const focused = root.Window.activeFocusItem
        if (focused && !root.holds(focused))
            root.previousFocus = focused
        const all = FocusChain.stops(root)
        if (all.length > 0)
            all[0].forceActiveFocus(Qt.TabFocusReason)
        else
            root.forceActiveFocus()
    }

    function giveBack() {
        const back = root.previousFocus
        root.previousFocus = null
        root.lastFocus = null
        if (back && back.visible && back.enabled)
            back.forceActiveFocus()
    }

    // Tab past its last control comes back to its first, Shift+Tab past its first to its last.
    Connections {
        target: root.Window.window
        enabled: root.visible
        function onActiveFocusItemChanged() {
            const focused = root.Window.activeFocusItem
            if (!focused)
                return
            if (root.holds(focused)) {
                root.lastFocus = focused
                return
            }
            const all = FocusChain.stops(root)
            if (all.length === 0)
                return
            const wrapToFirst = root.lastFocus === all[all.length - 1]
            const next = wrapToFirst ? all[0] : all[all.length - 1]
            next.forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
