import QtQuick
import Zolt

// A pre-made workout as a grid or row tile: its picture and its name below, either of which opens it.
Column {
    id: root

    property string name
    property string imageUrl
    // The category it is listed under, which tells a screen reader apart the same workout listed
    // twice on one page.
    property string listedUnder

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
            accessibleName: root.listedUnder !== "" ? qsTr("%1, %2").arg(root.name).arg(root.listedUnder) : root.name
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
