import QtQuick
import Zolt

// The green "completed" badge.
Item {
    id: root

    property real diameter: 25

    objectName: "assessmentIconStatus"
    implicitWidth: diameter
    implicitHeight: diameter

    BoxShadow {
        anchors.fill: parent
        radius: width / 2
        offset: Qt.point(0, 3)
        blur: 6
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: ControlColors.completed
    }

    CheckMark {
        anchors.centerIn: parent
        width: root.diameter - 8
        height: root.diameter - 8
        color: ControlColors.surface
    }
}
