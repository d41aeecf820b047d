import QtQuick
import Zolt

// One flagged body segment: its name and a traffic-light square.
Rectangle {
    id: row
    required property string label
    required property color statusColor
    required property color background

    height: 50
    radius: Theme.kSmallBorderRadiusCircular
    color: background

    TextLabel {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        font: Theme.bodyLarge
        color: Theme.zoltNavy
    }
    BoxShadow {
        anchors.fill: square
        radius: square.radius
        offset: Qt.point(0, 2)
        blur: 4
    }
    Rectangle {
        id: square
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26
        radius: 5
        // Lit from above, shadowed below.
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.lighter(row.statusColor, 1.15) }
            GradientStop { position: 1.0; color: Qt.darker(row.statusColor, 1.12) }
        }
    }
}
