import QtQuick
import Zolt

// A feature card of the directory: a white box with the feature's picture, tappable as a whole,
// its ripple in the feature's colour.
Item {
    id: card
    property url picture
    property color highlight
    property alias accessibleName: surface.accessibleName
    signal tapped()

    width: 264
    height: 224

    BoxShadow {
        anchors.fill: box
        radius: box.radius
        offset: Qt.point(0, 5)
        blur: 10
    }
    Rectangle {
        id: box
        anchors.fill: parent
        anchors.margins: 2
        radius: Theme.kSmallBorderRadiusCircular
        color: ControlColors.surface

        Image {
            objectName: "directoryCardPicture"
            anchors.centerIn: parent
            width: 200
            height: 200
            source: card.picture
            // Decoded off the UI thread, at the size it shows (Qt asks for sourceSize at the window's
            // pixel ratio), so nothing is scaled when drawn.
            asynchronous: true
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectCrop
            smooth: true
        }
        TapSurface {
            id: surface
            anchors.fill: parent
            radius: Theme.kSmallBorderRadiusCircular
            rippleColor: Qt.alpha(card.highlight, 0.25)
            onTapped: card.tapped()
        }
    }
}
