import QtQuick
import Zolt

// The builder's shape while its questions load: a title and four tiles under a moving shine.
Rectangle {
    objectName: "sessionBuilderLoading"
    color: Qt.alpha(Theme.sessionBuilder, 0.1)

    Rectangle {
        y: 200
        width: parent.width
        height: parent.height
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.sheet
    }

    Shimmer {
        y: 100
        width: parent.width
        height: parent.height - y

        Column {
            width: parent.width
            spacing: 24

            TitlePlaceholder {
                width: parent.width
            }

            Column {
                x: 16
                width: parent.width - 32
                spacing: 8

                Repeater {
                    model: 4
                    PlaceholderBlock {
                        required property int index
                        width: parent.width
                        height: 85
                        radius: Theme.kMediumBorderRadiusCircular
                    }
                }
            }
        }
    }
}
