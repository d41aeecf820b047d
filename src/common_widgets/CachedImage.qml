pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// A network picture through the module's disk cache, in a box of the given size: the empty-image
// panel without a URL, a spinner while it loads, an error icon when it cannot be loaded.
Item {
    id: root

    property string url
    property int fillMode: Image.PreserveAspectCrop
    // Corner radius of the box (0: square corners).
    property real radius: 0

    objectName: "cachedImage"
    implicitWidth: 100
    implicitHeight: 100
    // Rounded corners need shader effects; the software renderer keeps them square.
    layer.enabled: radius > 0 && GraphicsInfo.api !== GraphicsInfo.Software
    layer.effect: RoundedClip {
        radius: root.radius
    }

    EmptyImage {
        anchors.fill: parent
        visible: root.url.length === 0
    }

    Image {
        id: picture
        objectName: "cachedImagePicture"
        anchors.fill: parent
        visible: root.url.length > 0
        source: visible ? "image://cached/" + encodeURIComponent(root.url) : ""
        fillMode: root.fillMode
        asynchronous: true
        smooth: true
    }

    CircularProgressIndicator {
        objectName: "cachedImageBusy"
        anchors.centerIn: parent
        visible: picture.visible && picture.status === Image.Loading
        running: visible
    }

    TintedIcon {
        objectName: "cachedImageError"
        anchors.centerIn: parent
        // The information icon upside down: an exclamation mark in a circle.
        rotation: 180
        source: "qrc:/assets/icon_info.svg"
        color: Theme.errorColor
        visible: picture.visible && picture.status === Image.Error
    }
}
