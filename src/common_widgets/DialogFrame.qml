import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import Zolt

// The white panel of the module's small dialogs (audio settings, leave the session): 345 wide,
// medium rounded corners, a round close button at its top right, the content in a column below
// it. The close button says closeTapped() and closes the panel; tapping outside only closes it.
// While open it holds the keyboard focus: the system back key does what the close button does
// and never reaches the page below. A dialog whose page model keeps it open binds `wanted`: it
// opens and closes with it, and a tap outside says dismissed() for the page model to close it.
Popup {
    id: root

    default property alias content: body.data
    property bool wanted: false

    signal closeTapped()
    signal dismissed()

    function closeAsTheCloseButton() {
        root.closeTapped()
        root.close()
    }

    onWantedChanged: wanted ? open() : close()
    onClosed: if (wanted) dismissed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 345
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside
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
            onTapped: root.closeAsTheCloseButton()
        }
    }

    Column {
        id: body
        width: parent.width
        spacing: 16
        focus: true

        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                event.accepted = true
                root.closeAsTheCloseButton()
            }
        }
    }
}
