import QtQuick
import Qt5Compat.GraphicalEffects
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

    objectName: "shimmer"
    implicitWidth: shapes.childrenRect.width
    implicitHeight: shapes.childrenRect.height

    Item {
        id: shapes
        anchors.fill: parent
        visible: !shine.visible
    }

    LinearGradient {
        id: shine
        anchors.fill: parent
        visible: GraphicsInfo.api !== GraphicsInfo.Software
        source: shapes
        start: Qt.point(root.width * (2 * root.progress - 1), 0)
        end: Qt.point(root.width * 2 * root.progress, root.height * 0.2)
        gradient: Gradient {
            GradientStop { position: 0.3; color: root.baseColor }
            GradientStop { position: 0.5; color: root.highlightColor }
            GradientStop { position: 0.7; color: root.baseColor }
        }
    }

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: root.period
        loops: Animation.Infinite
        running: root.visible && shine.visible
    }
}
