import QtQuick
import QtQuick.Shapes

// A chevron drawn in a 24 by 24 box, pointing left or right.
Shape {
    id: root

    property color color: "white"
    property bool pointsLeft: false

    implicitWidth: 24
    implicitHeight: 24
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        strokeColor: root.color
        strokeWidth: 2.5
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        scale: Qt.size(root.width / 24, root.height / 24)

        startX: root.pointsLeft ? 15 : 9
        startY: 6
        PathLine { x: root.pointsLeft ? 9 : 15; y: 12 }
        PathLine { x: root.pointsLeft ? 15 : 9; y: 18 }
    }
}
