import QtQuick
import Zolt

// The green "completed" badge.
Rectangle {
    id: root

    property real diameter: 25

    objectName: "assessmentIconStatus"
    implicitWidth: diameter
    implicitHeight: diameter
    radius: width / 2
    color: ControlColors.completed
    layer.enabled: true
    layer.effect: CardShadow {
        offset: Qt.point(0, 3)
        blur: 6
    }

    CheckMark {
        anchors.centerIn: parent
        width: root.diameter - 8
        height: root.diameter - 8
        color: ControlColors.surface
    }
}
