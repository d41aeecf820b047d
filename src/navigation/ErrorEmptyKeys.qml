import QtQuick
import Zolt

// Shown until the host has sent a key and a user.
ModulePage {
    objectName: "errorEmptyKeys"

    TextLabel {
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("apiKey & userId params are required")
        font: Theme.bodyLarge
        color: Theme.zoltBlack
    }
}
