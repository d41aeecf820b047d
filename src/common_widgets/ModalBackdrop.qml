import QtQuick
import Zolt

// The dimmed page behind a full-screen dialog. It takes every tap that misses the dialog
// (reported as tappedOutside) and, while shown, holds the keyboard focus, so that the system back
// key reaches the dialog (backPressed) and never the page below it.
Item {
    id: root

    signal tappedOutside()
    signal backPressed()

    anchors.fill: parent

    // Visible follows the dialog that holds it; a dialog shown from the start takes the focus too.
    onVisibleChanged: if (root.visible) root.forceActiveFocus()
    Component.onCompleted: if (root.visible) root.forceActiveFocus()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            root.backPressed()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.alpha(Theme.zoltBlack, 0.5)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tappedOutside()
    }
}
