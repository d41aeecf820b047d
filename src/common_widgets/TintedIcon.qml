import QtQuick
import Zolt

// One of the module's line icons (drawn in black) in the colour of the moment, rendered at its
// on-screen size so it stays crisp. The software renderer, which has no shader effects, shows it
// in its own black, fainter for a light colour.
Item {
    id: root

    property url source
    property color color: Theme.iconsColor
    // Drawn off the UI thread where the icon may arrive a frame after its page (drawn once, it is
    // at hand for every later page).
    property alias asynchronous: picture.asynchronous
    readonly property Image plainPicture: picture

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
        visible: !tint.drawn
        // Untinted, a light colour is at least drawn faintly.
        opacity: Math.max(0.25, 1 - root.color.hslLightness)
    }

    EffectLoader {
        id: tint
        anchors.fill: picture
        effect: "effects/TintedIconOverlay.qml"
        owner: root
    }
}
