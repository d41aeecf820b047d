import QtQuick
import QtQuick.Controls.Basic
import Zolt

// The module's slider: a thick rounded track filled with a gradient up to a round knob that
// carries two chevrons. `changing` reports every move of the knob, `changeCompleted` the value
// the user let go at.
Slider {
    id: root

    // The track, filled up to `filledWidth`: a gradient from the lower left to the upper right,
    // or flat greys when the slider is disabled. The software renderer has no gradient effect:
    // there an enabled slider's filled part is flat in the primary colour.
    component Track: Item {
        id: track

        property real filledWidth
        property bool active: true

        BoxShadow {
            anchors.fill: parent
            radius: height / 2
            offset: Qt.point(0, 3)
            blur: 6
        }

        Rectangle {
            anchors.fill: parent
            radius: Theme.kBigBorderRadiusCircular
            color: track.active ? ControlColors.sliderTrack : ControlColors.sliderDisabledInactive
        }

        Rectangle {
            id: filled
            objectName: "sliderFill"
            width: track.filledWidth
            height: track.height
            radius: Theme.kBigBorderRadiusCircular
            color: track.active ? Theme.primary : ControlColors.sliderDisabledActive
            visible: !(track.active && gradient.drawn)
        }

        EffectLoader {
            id: gradient
            width: filled.width
            height: filled.height
            visible: track.active
            effect: "effects/SliderTrackGradient.qml"
            owner: filled
        }
    }

    // The round knob in the primary colour with a chevron to each side.
    component Knob: Item {
        BoxShadow {
            anchors.fill: parent
            radius: width / 2
            offset: Qt.point(0, 3)
            blur: 6
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.primary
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

    readonly property real knobSize: 40

    signal changing(real value)
    signal changeCompleted(real value)

    objectName: "customSlider"
    from: 0
    stepSize: 1
    snapMode: Slider.SnapAlways
    implicitWidth: 300
    implicitHeight: knobSize + 4
    padding: 0
    leftPadding: knobSize / 2
    rightPadding: knobSize / 2

    onMoved: changing(value)
    onPressedChanged: {
        if (!pressed)
            changeCompleted(value)
    }

    background: Track {
        x: root.leftPadding - height / 2
        y: (root.height - height) / 2
        width: root.availableWidth + height
        height: 24
        filledWidth: root.visualPosition * root.availableWidth + height
        active: root.enabled
    }

    handle: Knob {
        x: root.leftPadding + root.visualPosition * root.availableWidth - width / 2
        y: (root.height - height) / 2
        width: root.knobSize
        height: root.knobSize
    }
}
