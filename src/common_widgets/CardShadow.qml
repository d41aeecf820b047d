import QtQuick
import Zolt

// The module's soft shadow following the outline of whatever item uses it as its layer effect
// (text, icons, any shape):
//     layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
//     layer.effect: CardShadow { offset: Qt.point(0, 5); blur: 10 }
// Defaults to the standard card shadow; the raised one is offset (4, 6) with blur 12. The
// software renderer cannot draw layer effects and would show nothing of the item, hence the
// condition. For a rounded box, BoxShadow is cheaper and needs no condition.
Item {
    id: root

    property point offset: Qt.point(2, 3)
    property real blur: 6
    property color color: Theme.cardShadowColor
    // The item's layer, given by the layer system.
    property var source

    // Until its shadow is made the item shows without it.
    ShaderEffect {
        readonly property var source: root.source

        anchors.fill: parent
        visible: !shadow.drawn
    }

    EffectLoader {
        id: shadow
        anchors.fill: parent
        effect: "effects/CardShadowDrop.qml"
        owner: root
    }
}
