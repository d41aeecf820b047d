import QtQuick
import Zolt

// Stands for one list row (picture, title and a line of text) while it loads.
Item {
    objectName: "listTileContentPlaceholder"
    implicitWidth: parent ? parent.width : 354
    implicitHeight: 108 + 12

    Row {
        x: 16
        height: 108
        spacing: 12

        PlaceholderBlock {
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            height: 70
            radius: Theme.kSmallBorderRadiusCircular
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            PlaceholderBlock {
                width: 100
                height: 15
            }
            PlaceholderBlock {
                width: 200
                height: 10
            }
        }
    }
}
