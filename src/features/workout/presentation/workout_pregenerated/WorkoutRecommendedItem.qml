import QtQuick
import Zolt

// A recommended pre-made workout as a card: its picture, its name and length on one line, and
// its description below. The whole card opens it.
RoundedContainer {
    id: root

    property string name
    property string imageUrl
    property string duration
    property string description

    implicitWidth: parent ? parent.width : 358
    implicitHeight: 96
    radius: Theme.kMediumBorderRadiusCircular
    tappable: true
    accessibleName: name

    Row {
        x: 12
        width: parent.width - 24
        height: parent.height
        spacing: 12

        CachedImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 72
            height: 72
            radius: Theme.kSmallBorderRadiusCircular
            url: root.imageUrl
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 72 - 12
            spacing: 4

            Item {
                width: parent.width
                height: nameText.height

                TextLabel {
                    id: nameText
                    width: Math.min(180, parent.width - durationText.width - 8)
                    text: root.name
                    font: Theme.titleSmall
                    color: Theme.zoltNavy
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                TextLabel {
                    id: durationText
                    anchors.right: parent.right
                    anchors.baseline: nameText.baseline
                    text: root.duration
                    font: Theme.labelSmall
                    color: Theme.sessionBuilder
                }
            }

            TextLabel {
                width: Math.min(200, parent.width)
                text: root.description
                font: Theme.bodySmall
                color: Theme.zoltBlack
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
    }
}
