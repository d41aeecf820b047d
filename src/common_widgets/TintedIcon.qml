import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// One of the module's line icons (drawn in black) in the colour of the moment, rendered at its
// on-screen size so it stays crisp. The software renderer, which has no shader effects, shows it
// in its own black, fainter for a light colour.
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
        sourceSize.width: Math.ceil(root.width)
        sourceSize.height: Math.ceil(root.height)
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: !tint.visible
        // Untinted, a light colour is at least drawn faintly.
        opacity: Math.max(0.25, 1 - root.color.hslLightness)
    }

    ColorOverlay {
        id: tint
        anchors.fill: picture
        source: picture
        color: root.color
        visible: GraphicsInfo.api !== GraphicsInfo.Software
    }
}
