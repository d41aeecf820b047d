import QtQuick
import QtQuick.Controls.Basic
import Zolt

// The module's slider: a thick rounded track filled with a gradient up to a round knob that
// carries two chevrons. `changing` reports every move of the knob, `changeCompleted` the value
// the user let go at. The owner says where the knob stands through `current`. Keys, and a screen
// reader setting the value or pressing increase or decrease, choose a value as a released drag
// does; `valueText` is what a screen reader says the value means.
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

    // Where the owner puts the knob; a value that differs from it without a press is a choice
    // made by keys or a screen reader.
    property real current: 0
    property string valueText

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

    value: current
    focusPolicy: Qt.StrongFocus
    Accessible.description: valueText

    onMoved: changing(value)
    onPressedChanged: {
        if (!pressed)
            changeCompleted(value)
    }
    onValueChanged: {
        // The knob following the owner (clamped to the range) is no choice.
        const owned = Math.min(Math.max(current, Math.min(from, to)), Math.max(from, to))
        if (pressed || value === owned || !enabled || !visible)
            return
        changing(value)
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

        FocusRing {
            anchors.fill: parent
            anchors.margins: -4
            radius: width / 2
            shown: root.activeFocus
        }
    }
}
