import QtQuick
import Zolt

// A tinted icon with a text to its right.
Row {
    id: root

    property url icon
    property alias text: label.text
    property real iconSize: 24
    property bool large: false

    spacing: 8

    TintedIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: root.iconSize
        height: root.iconSize
        source: root.icon
    }

    TextLabel {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        font: root.large ? Theme.bodyLarge : Theme.bodyMedium
        color: Theme.zoltBlack
    }
}
