import QtQuick
import QtQuick.Controls.Basic
import Zolt

// A location that matches no page.
ModulePage {
    objectName: "notFoundPage"

    Column {
        anchors.centerIn: parent
        spacing: 24

        TextLabel {
            heading: true
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Page not found")
            font: Theme.headlineSmall
            color: Theme.zoltNavy
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("GO BACK")
            Accessible.name: qsTr("Back")
            onClicked: Navigator.back()
        }
    }
}
