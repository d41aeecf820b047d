import QtQuick
import Zolt

// A layer effect that clips the item to a box with rounded corners of the given radius:
//     layer.enabled: ...
//     layer.effect: RoundedClip { radius: 12 }
// The corners stay square where the renderer has no shader effects, and until the mask is made.
Item {
    id: root

    property real radius: 0
    // The item's layer, given by the layer system.
    property var source

    ShaderEffect {
        readonly property var source: root.source

        anchors.fill: parent
        visible: !mask.drawn
    }

    EffectLoader {
        id: mask
        anchors.fill: parent
        effect: "effects/RoundedClipMask.qml"
        owner: root
    }
}
