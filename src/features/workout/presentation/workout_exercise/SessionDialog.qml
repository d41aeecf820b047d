import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import Zolt

// The white panel of the session's dialogs, 345 wide with medium rounded corners and a round
// close button at its top right. Tapping outside closes it with no other effect.
ModalPopup {
    id: root

    default property alias content: body.data

    signal closeTapped()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 345
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 24
    topPadding: 48

    background: Rectangle {
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.surface

        CircleIconButton {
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
