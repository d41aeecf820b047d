import QtQuick
import Zolt

// The head of the phase and preview screens: back, a label over the five-second countdown, next.
Row {
    id: root

    property string label
    property int seconds: 5

    signal back()
    signal next()

    spacing: 16

    CircleIconButton {
        anchors.verticalCenter: parent.verticalCenter
        icon: "qrc:/assets/icon_arrow_back.svg"
        accessibleName: "Back"
        onTapped: root.back()
    }

    Column {
        width: 100
        anchors.verticalCenter: parent.verticalCenter

        SessionCapitalText {
            width: parent.width
            text: root.label
            style: Theme.labelMedium
            color: Theme.zoltNavy
        }
        TimerText {
            anchors.horizontalCenter: parent.horizontalCenter
            duration: root.seconds
        }
    }

    CircleIconButton {
        anchors.verticalCenter: parent.verticalCenter
        icon: "qrc:/assets/icon_arrow_next.svg"
        accessibleName: "Next"
        onTapped: root.next()
    }
}
