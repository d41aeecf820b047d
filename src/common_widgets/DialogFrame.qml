import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import Zolt

// The white panel of the module's small dialogs (audio settings, leave the session): 345 wide,
// medium rounded corners, a round close button at its top right, the content in a column below
// it. The close button says closeTapped() and closes the panel; tapping outside only closes it.
// A dialog whose page model keeps it open binds `wanted`: it opens and closes with it, and a tap
// outside says dismissed() for the page model to close it (the page model also answers the
// system back while it is open). Screen readers hear it as a dialog named by its `title`.
ModalPopup {
    id: root

    default property alias content: body.data
    property bool wanted: false

    signal closeTapped()
    signal dismissed()

    onWantedChanged: wanted ? open() : close()
    onClosed: if (wanted) dismissed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 345
    // Back and Escape act as its close button (below), as the page's system back would.
    closePolicy: Popup.CloseOnPressOutside
    padding: 24
    // 48 above the content, the close button's row and its spacing included.
    topPadding: 32

    background: Rectangle {
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.surface
    }

    function closeAsButton() {
        root.closeTapped()
        root.close()
    }

    Column {
        id: body
        width: parent.width
        spacing: 16

        // The popup holds the focus while open: the keys of its controls end here, not at the page.
        Keys.onEscapePressed: root.closeAsButton()
        Keys.onBackPressed: root.closeAsButton()

        // The close button at the panel's top right, above the content: it belongs to the content
        // (an item of a popup's background takes no taps), on a row of no height.
        Item {
            width: parent.width
            height: 0

            CircleIconButton {
                objectName: "dialogCloseButton"
                x: parent.width + root.rightPadding - width - 8
                y: 8 - root.topPadding
                icon: "qrc:/assets/icon_close.svg"
                accessibleName: "Close"
                onTapped: root.closeAsButton()
            }
        }
    }
}
