import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Zolt

// The module's slider: a thick rounded track filled with a gradient up to a round knob that
// carries two chevrons. `changing` reports every move of the knob, `changeCompleted` the value
// the user let go at.
Slider {
    id: root

    signal changing(real value)
    signal changeCompleted(real value)

    objectName: "customSlider"
    from: 0
    stepSize: 1
    snapMode: Slider.SnapAlways
    implicitWidth: 300
    implicitHeight: 44
    padding: 0
    leftPadding: knob.width / 2
    rightPadding: knob.width / 2

    onMoved: changing(value)
    onPressedChanged: {
        if (!pressed)
            changeCompleted(value)
    }

    background: Item {
        x: root.leftPadding - height / 2
        y: (root.height - height) / 2
        width: root.availableWidth + height
        height: 24

        Rectangle {
            id: track
            anchors.fill: parent
            radius: Theme.kBigBorderRadiusCircular
            color: root.enabled ? ControlColors.sliderTrack : ControlColors.sliderDisabledInactive
            layer.enabled: true
            layer.effect: CardShadow {
                offset: Qt.point(0, 3)
                blur: 6
            }
        }

        Rectangle {
            id: filledShape
            width: root.visualPosition * root.availableWidth + parent.height
            height: parent.height
            radius: Theme.kBigBorderRadiusCircular
            color: ControlColors.sliderDisabledActive
            visible: !root.enabled
        }

        LinearGradient {
            width: filledShape.width
            height: filledShape.height
            visible: root.enabled
            source: filledShape
            start: Qt.point(0, height)
            end: Qt.point(width, 0)
            gradient: Gradient {
                GradientStop { position: 0; color: ControlColors.sliderTrack }
                GradientStop { position: 1; color: Theme.primary }
            }
        }
    }

    handle: Rectangle {
        id: knob
        x: root.leftPadding + root.visualPosition * root.availableWidth - width / 2
        y: (root.height - height) / 2
        width: 40
        height: 40
        radius: width / 2
        color: Theme.primary
        layer.enabled: true
        layer.effect: CardShadow {
            offset: Qt.point(0, 3)
            blur: 6
        }

        Row {
            anchors.centerIn: parent
            scale: 0.7

            Chevron {
                pointsLeft: true
                color: Theme.onPrimary
            }
            Chevron {
                color: Theme.onPrimary
            }
        }
    }
}
