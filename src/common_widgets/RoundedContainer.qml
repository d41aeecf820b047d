import QtQuick
import Zolt

// A rounded card with one shadow. When it has a tap action (tappable) the whole card answers
// taps with a ripple clipped to its corners.
Item {
    id: root

    default property alias content: body.data
    property real radius: Theme.kMediumBorderRadiusCircular
    property color color: ControlColors.surface
    property bool shadowVisible: true
    property point shadowOffset: Qt.point(2, 3)
    property real shadowBlur: 6
    property bool tappable: false
    property alias accessibleName: surface.accessibleName

    signal tapped()

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    BoxShadow {
        anchors.fill: parent
        radius: root.radius
        offset: root.shadowOffset
        blur: root.shadowBlur
        visible: root.shadowVisible
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.color
    }

    TapSurface {
        id: surface
        anchors.fill: parent
        radius: root.radius
        visible: root.tappable
        onTapped: root.tapped()
    }

    Item {
        id: body
        anchors.fill: parent
    }
}
