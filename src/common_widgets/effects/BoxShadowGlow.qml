import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// The glow that draws a BoxShadow, made by its EffectLoader.
Item {
    id: root

    required property BoxShadow owner

    RectangularGlow {
        // Inset by half the blur so that, as with a blurred copy of the box, the shadow is half
        // as strong at the box's edge as under the box.
        x: root.owner.offset.x + root.owner.blur / 2
        y: root.owner.offset.y + root.owner.blur / 2
        width: Math.max(root.width - root.owner.blur, 0)
        height: Math.max(root.height - root.owner.blur, 0)
        glowRadius: root.owner.blur
        spread: 0
        cornerRadius: Math.max(root.owner.radius - root.owner.blur / 2, 0) + root.owner.blur
        color: root.owner.color
    }
}
