import QtQuick
import Zolt

// Leaves the module from any page.
CircleIconButton {
    objectName: "closeButton"
    icon: "qrc:/assets/icon_close.svg"
    accessibleName: "Close"
    onTapped: Navigator.exitSDK()
}
