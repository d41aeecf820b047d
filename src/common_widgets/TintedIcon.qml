import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// One of the module's line icons (drawn in black) in the colour of the moment, rendered at its
// on-screen size so it stays crisp.
Item {
    id: root

    property url source
    property color color: Theme.iconsColor

    implicitWidth: 24
    implicitHeight: 24

    Image {
        id: picture
        anchors.fill: parent
        source: root.source
        sourceSize: Qt.size(Math.ceil(root.width), Math.ceil(root.height))
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: false
    }

    ColorOverlay {
        anchors.fill: picture
        source: picture
        color: root.color
    }
}
