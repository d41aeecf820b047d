import QtQuick
import QtQuick.Shapes
import Zolt

// The score out of 100 as a full-circle ring with flat ends, its progress animated.
Item {
    id: ring
    property real diameter: 180
    property real lineWidth: 36
    property int score: 0
    property font scoreFont: Theme.displayLarge
    property real shownProgress: Math.max(0, Math.min(100, score)) / 100

    width: diameter
    height: diameter
    Behavior on diameter { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
    Behavior on lineWidth { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
    Behavior on shownProgress { NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: Qt.alpha(Theme.zoltNavy, 0.1)
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (ring.width - ring.lineWidth) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: Theme.zoltNavy
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (ring.width - ring.lineWidth) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * ring.shownProgress
            }
        }
    }

    TextLabel {
        objectName: "scoreText"
        anchors.centerIn: parent
        text: ring.score
        font: ring.scoreFont
        color: Theme.zoltNavy
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: CardShadow { offset: Qt.point(0, 3); blur: 6 }
    }
}
