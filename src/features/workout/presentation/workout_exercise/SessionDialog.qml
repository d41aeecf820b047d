import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import Zolt

// The white panel of the session's dialogs, 345 wide with medium rounded corners and a round
// close button at its top right. Open while `wanted`; tapping outside closes it (dismissed).
Popup {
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
    modal: true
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
            onTapped: root.closeTapped()
        }
    }

    Column {
        id: body
        width: parent.width
        spacing: 16
    }
}
