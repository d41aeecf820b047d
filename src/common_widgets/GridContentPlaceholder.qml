import QtQuick
import Zolt

// Stands for a titled row of square cards while it loads; the row runs off the right edge.
Item {
    objectName: "gridContentPlaceholder"
    implicitWidth: parent ? parent.width : 498
    implicitHeight: column.height + 24
    clip: true

    Column {
        id: column
        x: 16
        spacing: 16

        PlaceholderBlock {
            width: 180
            height: 12
        }

        Row {
            spacing: 8

            Repeater {
                model: 3

                PlaceholderBlock {
                    width: 150
                    height: 150
                    radius: Theme.kMediumBorderRadiusCircular
                }
            }
        }
    }
}
