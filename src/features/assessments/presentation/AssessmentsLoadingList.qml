import QtQuick
import Zolt

// The assessment list's shape while it loads: a bar for the title and five rows.
StackScaffold {
    objectName: "assessmentsLoadingList"
    color: Qt.alpha(Theme.assessments, 0.1)
    footerShadow: false

    Shimmer {
        width: parent.width
        height: parent.height

        Column {
            width: parent.width
            spacing: 16

            PlaceholderBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 220
                height: 32
                color: ControlColors.sheet
            }
            Repeater {
                model: 5
                ListTileContentPlaceholder {
                    required property int index
                    x: 16
                    width: parent.width - 32
                }
            }
        }
    }
}
