import QtQuick
import Zolt

// Where the keyboard focus is: a ring in the theme's navy just inside the control's edge, with a
// white line inside it so that it shows on dark and light surfaces alike. Fill the control with
// it and say when it shows.
Rectangle {
    id: ring

    property bool shown: false

    objectName: "focusRing"
    visible: shown
    color: "transparent"
    border.width: 3
    border.color: Theme.zoltNavy
    z: 100

    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: Math.max(0, ring.radius - ring.border.width)
        color: "transparent"
        border.width: 1
        border.color: "white"
    }
}
