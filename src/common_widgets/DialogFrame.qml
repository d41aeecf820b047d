import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import Zolt

// The white panel of the module's small dialogs (audio settings, leave the session): 345 wide,
// medium rounded corners, a round close button at its top right, the content in a column below
// it. The close button says closeTapped() and closes the panel; tapping outside only closes it.
Popup {
    id: root

    default property alias content: body.data

    signal closeTapped()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 345
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 24
    topPadding: 48

    background: Rectangle {
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.surface

        CircleIconButton {
            objectName: "dialogCloseButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8
            icon: "qrc:/assets/icon_close.svg"
            accessibleName: "Close"
            onTapped: {
                root.closeTapped()
                root.close()
            }
        }
    }

    Column {
        id: body
        width: parent.width
        spacing: 16
    }
}
