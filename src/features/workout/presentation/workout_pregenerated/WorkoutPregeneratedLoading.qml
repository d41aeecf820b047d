import QtQuick
import Zolt

// The minis page's shape while it loads: a title and six tiles in two columns, under a moving shine.
StackScaffold {
    objectName: "workoutPregeneratedLoading"
    color: Qt.alpha(Theme.sessionBuilder, 0.1)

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

            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 2
                rowSpacing: 24
                columnSpacing: 8

                Repeater {
                    model: 6
                    Column {
                        required property int index
                        spacing: 8
                        PlaceholderBlock {
                            width: 160
                            height: 150
                            radius: Theme.kMediumBorderRadiusCircular
                        }
                        PlaceholderBlock {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 100
                            height: 12
                        }
                    }
                }
            }
        }
    }
}
