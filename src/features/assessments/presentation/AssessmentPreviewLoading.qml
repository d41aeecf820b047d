import QtQuick
import Zolt

// The preview's shape while the assessment loads: the title, the video, five cues and the button.
StackScaffold {
    objectName: "assessmentPreviewLoading"
    color: Qt.alpha(Theme.assessments, 0.1)
    sheetTop: 120
    footerShadow: false

    Shimmer {
        width: parent.width
        height: parent.height

        Column {
            width: parent.width
            spacing: 16

            PlaceholderBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 180
                height: 40
                radius: Theme.kSmallBorderRadiusCircular
            }
            PlaceholderBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 240
                height: 240
                radius: Theme.kSmallBorderRadiusCircular
            }
            Repeater {
                model: 5
                Row {
                    required property int index
                    x: 24
                    spacing: 12
                    PlaceholderBlock {
                        width: 16
                        height: 16
                        radius: 8
                    }
                    PlaceholderBlock {
                        width: 240
                        height: 16
                    }
                }
            }
            PlaceholderBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300
                height: 50
                radius: Theme.kBigBorderRadiusCircular
            }
        }
    }
}
