import QtQuick
import Zolt

// The soft beige panel that stands in for a missing picture or video: the empty-video picture
// with a short message over it.
Rectangle {
    id: root

    property alias text: message.text
    // Space around the picture.
    property real padding: 8
    // The picture's height; 0 lets it fill the panel.
    property real pictureHeight: 0

    color: Qt.alpha(Theme.zoltBeige, 0.5)
    radius: Theme.kSmallBorderRadiusCircular

    TintedIcon {
        anchors.centerIn: parent
        width: parent.width - 2 * root.padding
        height: root.pictureHeight > 0 ? root.pictureHeight : parent.height - 2 * root.padding
        source: "qrc:/assets/empty_video.svg"
        color: Qt.darker(Theme.zoltBeige, 1.1)
    }

    TextLabel {
        id: message
        anchors.centerIn: parent
        width: parent.width - 2 * root.padding
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font: Theme.titleSmall
        color: Theme.zoltBlack
    }
}
