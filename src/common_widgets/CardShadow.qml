import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// The module's soft shadow following the outline of whatever item uses it as its layer effect
// (text, icons, any shape):
//     layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
//     layer.effect: CardShadow { offset: Qt.point(0, 5); blur: 10 }
// Defaults to the standard card shadow; the raised one is offset (4, 6) with blur 12. The
// software renderer cannot draw layer effects and would show nothing of the item, hence the
// condition. For a rounded box, BoxShadow is cheaper and needs no condition.
DropShadow {
    property point offset: Qt.point(2, 3)
    property real blur: 6

    horizontalOffset: offset.x
    verticalOffset: offset.y
    radius: blur
    samples: Math.ceil(blur) * 2 + 1
    color: Theme.cardShadowColor
    transparentBorder: true
}
