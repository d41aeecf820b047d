import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// The module's soft shadow under a rounded box (cards, round buttons, bars). Declare it just
// before the box, with the box's geometry and corner radius:
//     BoxShadow { anchors.fill: card; radius: card.radius }
// Defaults to the standard card shadow; the raised one is offset (4, 6) with blur 12. Cheaper
// than a layer effect, and where the renderer has no shader effects (the software renderer) the
// box simply goes without its shadow.
Item {
    id: root

    property real radius: 0
    property point offset: Qt.point(2, 3)
    property real blur: 6
    property color color: Theme.cardShadowColor

    RectangularGlow {
        // Inset by half the blur so that, as with a blurred copy of the box, the shadow is half
        // as strong at the box's edge as under the box.
        x: root.offset.x + root.blur / 2
        y: root.offset.y + root.blur / 2
        width: Math.max(root.width - root.blur, 0)
        height: Math.max(root.height - root.blur, 0)
        glowRadius: root.blur
        spread: 0
        cornerRadius: Math.max(root.radius - root.blur / 2, 0) + root.blur
        color: root.color
        visible: GraphicsInfo.api !== GraphicsInfo.Software
    }
}
