pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// Form cues as a vertical time line: a marker per text at the left edge, consecutive markers
// joined by a thin grey line. Scrolls when taller than its box.
ListView {
    id: root

    // A list of strings (a JS array or a string list from C++).
    property var texts: []
    property color color: Theme.zoltNavy

    objectName: "instructionsList"
    model: texts
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: Item {
        id: entry

        required property int index
        required property string modelData

        width: ListView.view.width
        height: Math.max(cue.height + 32, marker.height + 16)

        // The line above the marker, from the previous entry, and the one below, to the next.
        Rectangle {
            x: marker.x + (marker.width - width) / 2
            width: 1
            height: marker.y
            color: ControlColors.timelineLine
            visible: entry.index > 0
        }
        Rectangle {
            x: marker.x + (marker.width - width) / 2
            y: marker.y + marker.height
            width: 1
            height: entry.height - y
            color: ControlColors.timelineLine
            visible: entry.index < root.count - 1
        }

        BoxShadow {
            anchors.fill: marker
            radius: marker.radius
            offset: Qt.point(0, 2)
            blur: 4
        }

        Rectangle {
            id: marker
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            radius: width / 2
            color: ControlColors.surface

            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: root.color
            }
        }

        TextLabel {
            id: cue
            anchors.left: marker.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: entry.modelData
            font: Theme.bodyMedium
            color: Theme.zoltBlack
            wrapMode: Text.Wrap
        }
    }
}
