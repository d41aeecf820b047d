import QtQuick
import QtQuick.Shapes

// A tick drawn to fill its box.
Shape {
    id: root

    property color color: "white"

    implicitWidth: 24
    implicitHeight: 24
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        strokeColor: root.color
        strokeWidth: 2.6
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        scale: Qt.size(root.width / 24, root.height / 24)

        startX: 4.5
        startY: 12.5
        PathLine { x: 9.5; y: 17.5 }
        PathLine { x: 19.5; y: 7 }
    }
}
