import QtQuick
import Zolt

// The moving shine of the loading faces: its children's shapes are painted grey with a lighter
// band sweeping across them, over and over, for as long as it shows. The software renderer,
// which has no shader effects, shows the shapes still.
Item {
    id: root

    default property alias content: shapes.data
    property color baseColor: ControlColors.shimmerBase
    property color highlightColor: ControlColors.shimmerHighlight
    // One sweep across the width.
    property int period: 1500

    // 0: the band is left of the shapes, 1: right of them.
    property real progress
    readonly property Item paintedShapes: shapes

    objectName: "shimmer"
    implicitWidth: shapes.childrenRect.width
    implicitHeight: shapes.childrenRect.height

    Item {
        id: shapes
        anchors.fill: parent
        visible: !shine.drawn
    }

    EffectLoader {
        id: shine
        anchors.fill: parent
        effect: "effects/ShimmerShine.qml"
        owner: root
    }

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: root.period
        loops: Animation.Infinite
        running: root.visible && shine.drawn
    }
}
