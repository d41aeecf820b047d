import QtQuick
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

    EffectLoader {
        anchors.fill: parent
        effect: "effects/BoxShadowGlow.qml"
        owner: root
    }
}
