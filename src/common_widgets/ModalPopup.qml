import QtQuick
import QtQuick.Controls.Basic
import Zolt

// A modal popup as screen readers and keyboards meet it: a dialog named by its `title` that takes
// the focus when it opens and gives it back to where it was when it closes. Tab stays inside it
// (a popup is a tab fence) and Back or Escape close it where its close policy says so. While it
// is open the module's window lists only it to screen readers.
Popup {
    id: root

    property string title
    property Item opener: null

    modal: true
    focus: true

    onAboutToShow: {
        const window = root.parent ? root.parent.Window.window : null
        root.opener = window ? window.activeFocusItem : null
    }
    // The popup's own item takes the focus, where Tab does not move on: its first control does
    // (its frame holds the content and the background, where some put a close button).
    onOpened: {
        const stops = FocusChain.stops(root.contentItem ? root.contentItem.parent : null)
        if (stops.length > 0)
            stops[0].forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: {
        const back = root.opener
        root.opener = null
        if (back && back.visible && back.enabled)
            back.forceActiveFocus()
    }
}
