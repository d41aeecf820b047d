import QtQuick
import Zolt

// A pre-made workout as a grid or row tile: its picture and its name below, either of which opens it.
Column {
    id: root

    property string name
    property string imageUrl

    signal tapped()

    width: 160
    spacing: 8

    Item {
        width: 160
        height: 160

        CachedImage {
            anchors.fill: parent
            radius: Theme.kMediumBorderRadiusCircular
            url: root.imageUrl
        }
        TapSurface {
            objectName: "workoutItemPicture"
            anchors.fill: parent
            radius: Theme.kMediumBorderRadiusCircular
            accessibleName: root.name
            onTapped: root.tapped()
        }
    }

    TextLabel {
        width: parent.width
        text: root.name
        font: Theme.bodyMedium
        color: Theme.zoltBlack
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight

        // The name opens the workout as the picture does.
        TapHandler {
            onTapped: root.tapped()
        }
    }
}
