import QtQuick

// Stands for a page title and its subtitle while they load.
Item {
    objectName: "titlePlaceholder"
    implicitWidth: parent ? parent.width : 232
    implicitHeight: column.height

    Column {
        id: column
        x: 16
        spacing: 8

        PlaceholderBlock {
            width: 200
            height: 24
        }
        PlaceholderBlock {
            width: 100
            height: 12
        }
    }
}
