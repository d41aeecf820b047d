import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// The drop shadow that draws a CardShadow, made by its EffectLoader.
DropShadow {
    required property CardShadow owner

    source: owner.source
    horizontalOffset: owner.offset.x
    verticalOffset: owner.offset.y
    radius: owner.blur
    samples: Math.ceil(owner.blur) * 2 + 1
    color: owner.color
    transparentBorder: true
}
