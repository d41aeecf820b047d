import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Zolt

// The spinning ring shown while something loads.
BusyIndicator {
    id: root

    // An arc that turns and breathes while it spins.
    component Ring: Shape {
        id: ring

        property color color
        property real strokeWidth
        property real sweep

        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (Math.min(ring.width, ring.height) - ring.strokeWidth) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: ring.sweep
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1200
            loops: Animation.Infinite
            running: ring.visible
        }

        SequentialAnimation on sweep {
            loops: Animation.Infinite
            running: ring.visible

            NumberAnimation {
                from: 30
                to: 270
                duration: 700
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                from: 270
                to: 30
                duration: 700
                easing.type: Easing.InOutQuad
            }
        }
    }

    property color color: Theme.primary
    property real strokeWidth: 4

    implicitWidth: 36
    implicitHeight: 36
    padding: 0

    contentItem: Ring {
        visible: root.running
        color: root.color
        strokeWidth: root.strokeWidth
    }
}
