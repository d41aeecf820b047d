import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// The mask that draws a RoundedClip, made by its EffectLoader.
OpacityMask {
    id: root

    required property RoundedClip owner

    source: owner.source
    maskSource: Rectangle {
        width: root.owner.width
        height: root.owner.height
        radius: root.owner.radius
    }
}
