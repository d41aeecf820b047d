import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Zolt

// The spinning ring shown while something loads.
BusyIndicator {
    id: root

    property color color: Theme.primary
    property real strokeWidth: 4

    implicitWidth: 36
    implicitHeight: 36
    padding: 0

    contentItem: Item {
        Shape {
            id: ring

            property real sweep: 30

            anchors.fill: parent
            visible: root.running
            layer.enabled: true
            layer.samples: 4

            ShapePath {
                strokeColor: root.color
                strokeWidth: root.strokeWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap

                PathAngleArc {
                    centerX: ring.width / 2
                    centerY: ring.height / 2
                    radiusX: (Math.min(ring.width, ring.height) - root.strokeWidth) / 2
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
                    to: 270
                    duration: 700
                    easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    to: 30
                    duration: 700
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
}
