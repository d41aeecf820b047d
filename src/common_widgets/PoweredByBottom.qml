import QtQuick
import Zolt

// The footer of the stacked pages: "Powered by" and the logo, optionally casting a shadow upwards.
Item {
    id: root

    property color color: ControlColors.surface
    property bool shadowVisible: true

    objectName: "poweredByBottom"
    implicitWidth: parent ? parent.width : 0
    implicitHeight: 60

    BoxShadow {
        anchors.fill: parent
        offset: Qt.point(0, -3)
        blur: 6
        visible: root.shadowVisible
    }

    Rectangle {
        anchors.fill: parent
        color: root.color
    }

    Row {
        anchors.centerIn: parent
        spacing: 4

        TextLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Powered by")
            font: Theme.bodyMedium
            color: Theme.zoltBlack
        }

        Image {
            anchors.verticalCenter: parent.verticalCenter
            height: 16
            width: implicitHeight > 0 ? implicitWidth * height / implicitHeight : 0
            source: "image://asset/zolt_logo_small.png"
            // Decoded off the UI thread, at the size it shows (Qt asks for sourceSize at the window's
            // pixel ratio), so nothing is scaled when drawn.
            asynchronous: true
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }
}
