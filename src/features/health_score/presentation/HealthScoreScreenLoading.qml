import QtQuick
import Zolt

// The health score page's shape while it loads, under a moving shine.
StackScaffold {
    objectName: "healthScoreScreenLoading"
    color: Qt.alpha(Theme.zoltNavy, 0.1)
    showFooter: false

    Shimmer {
        y: 24
        width: parent.width
        height: parent.height - y

        Column {
            width: parent.width
            spacing: 24

            TitlePlaceholder {
                width: parent.width
            }
            PlaceholderBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 275
                height: 245
                radius: Theme.kMediumBorderRadiusCircular
            }
            PlaceholderBlock {
                x: 16
                width: 200
                height: 24
            }
            Column {
                x: 16
                spacing: 8
                Repeater {
                    model: 4
                    PlaceholderBlock {
                        required property int index
                        width: 110
                        height: 50
                        radius: Theme.kSmallBorderRadiusCircular
                    }
                }
            }
        }
    }
}
