import QtQuick
import Zolt

// The app bar's close action: a white cross that leaves the module.
Item {
    id: root

    objectName: "closeSdkButton"
    // A finger-sized target around the 20 by 20 cross, then 16 of space on its right.
    implicitWidth: 48 + 16
    implicitHeight: 48

    TapSurface {
        id: surface
        width: 48
        height: 48
        anchors.verticalCenter: parent.verticalCenter
        radius: width / 2
        accessibleName: "Close"
        onTapped: Navigator.exitSDK()
    }

    TintedIcon {
        anchors.centerIn: surface
        width: 20
        height: 20
        source: "qrc:/assets/icon_close.svg"
        // On the starting page: drawn beside its first frame rather than before it.
        asynchronous: true
        color: "white"
    }
}
