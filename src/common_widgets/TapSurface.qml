pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// The touch surface of a control: taps, double taps when asked for, a ripple clipped to the
// control's corners, and the name and press action that screen readers and UI scripts use.
// Put it over the control's background and under its content, as the ripple belongs to the
// surface the content sits on. It is also the control's keyboard stop: Tab reaches it, Space and
// Return tap it, and a ring shows while it has the focus. A surface that is a choice says so
// through the attached Accessible properties (checkable and checked, selected, a description).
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

    activeFocusOnTab: enabled
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
    // A screen reader's press is a tap, and like a finger it cannot press a disabled control.
    Accessible.onPressAction: {
        if (root.enabled)
            root.tapped()
    }

    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter
                && event.key !== Qt.Key_Select)
            return
        event.accepted = true
        if (!event.isAutoRepeat && root.enabled)
            root.tapped()
    }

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

    FocusRing {
        anchors.fill: parent
        radius: root.radius
        shown: root.activeFocus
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
