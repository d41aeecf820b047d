import QtQuick
import Qt5Compat.GraphicalEffects
import Zolt

// The module's soft shadow, drawn under whatever item uses it as its layer effect:
//     layer.enabled: true
//     layer.effect: CardShadow { offset: Qt.point(0, 5); blur: 10 }
// Defaults to the standard card shadow; the raised one is offset (4, 6) with blur 12.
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
