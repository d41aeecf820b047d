import QtQuick
import Zolt

// The prescription list's shape while it loads, under a moving shine.
StackScaffold {
    objectName: "prescriptionCategoriesLoading"
    color: Qt.alpha(Theme.prescriptions, 0.1)
    sheetTop: 230
    footerShadow: false

    Shimmer {
        width: parent.width
        height: parent.height

        Column {
            width: parent.width

            PlaceholderBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 36
            }
            Item { width: 1; height: 8 }
            PlaceholderBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                height: 16
            }
            Item { width: 1; height: 36 }
            GridContentPlaceholder {}
            GridContentPlaceholder {}
            GridContentPlaceholder {}
        }
    }
}
