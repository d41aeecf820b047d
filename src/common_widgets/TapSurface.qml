pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// The touch surface of a control: taps, double taps when asked for, a ripple clipped to the
// control's corners, and the name and press action that screen readers and UI scripts use.
// Put it over the control's background and under its content, as the ripple belongs to the
// surface the content sits on.
MouseArea {
    id: root

    property string accessibleName
    property real radius: 0
    property color rippleColor: ControlColors.ripple
    // With a double-tap action a single tap waits out the double-tap interval, so that a double
    // tap runs that action alone, as on the phones' own buttons.
    property bool doubleTapEnabled: false
    // A press held past the long-press time then ends without a tap (the ripple still shows).
    property bool longPressIgnored: false

    signal tapped()
    signal doubleTapped()

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped()

    onPressed: mouse => wave.spread(mouse.x, mouse.y)
    onReleased: wave.fade()
    onCanceled: wave.fade()
    // Accepting the long press is what keeps the release from counting as a click.
    onPressAndHold: mouse => mouse.accepted = root.longPressIgnored
    onClicked: {
        if (root.doubleTapEnabled)
            singleTap.restart()
        else
            root.tapped()
    }
    onDoubleClicked: {
        if (!root.doubleTapEnabled) {
            root.tapped()
            return
        }
        singleTap.stop()
        root.doubleTapped()
    }

    Timer {
        id: singleTap
        // The linter knows styleHints only as a QObject.
        // qmllint disable
        interval: Qt.styleHints.mouseDoubleClickInterval
        // qmllint enable
        onTriggered: root.tapped()
    }

    Item {
        id: ripple
        anchors.fill: parent
        visible: wave.opacity > 0
        layer.enabled: visible
        layer.effect: RoundedClip {
            radius: root.radius
        }

        Rectangle {
            id: wave

            property real size: 0
            property point centre

            function spread(x: real, y: real) {
                fading.stop()
                centre = Qt.point(x, y)
                opacity = 1
                growing.restart()
            }
            function fade() {
                fading.restart()
            }

            x: centre.x - size / 2
            y: centre.y - size / 2
            width: size
            height: size
            radius: size / 2
            color: root.rippleColor
            opacity: 0

            NumberAnimation {
                id: growing
                target: wave
                property: "size"
                from: 0
                to: 2 * Math.hypot(root.width, root.height)
                duration: 350
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                id: fading
                target: wave
                property: "opacity"
                to: 0
                duration: 300
            }
        }
    }
}
