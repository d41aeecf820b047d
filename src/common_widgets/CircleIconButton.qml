import QtQuick
import Zolt

// A white round button with a line icon tinted in the theme's icon colour.
Item {
    id: root

    property url icon
    property real size: 35
    // Space between the circle's edge and the icon.
    property real innerSpace: 0
    property alias accessibleName: surface.accessibleName
    property alias doubleTapEnabled: surface.doubleTapEnabled

    signal tapped()
    signal doubleTapped()

    implicitWidth: size
    implicitHeight: size

    BoxShadow {
        anchors.fill: parent
        radius: width / 2
        offset: Qt.point(0, 5)
        blur: 10
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: ControlColors.surface
    }

    TapSurface {
        id: surface
        anchors.fill: parent
        radius: width / 2
        onTapped: root.tapped()
        onDoubleTapped: root.doubleTapped()
    }

    TintedIcon {
        anchors.fill: parent
        anchors.margins: root.innerSpace
        source: root.icon
    }
}
