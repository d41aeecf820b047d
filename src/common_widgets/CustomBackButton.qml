import QtQuick
import Zolt

// Back one page, or out of the module from its first page.
CircleIconButton {
    objectName: "backButton"
    icon: "qrc:/assets/icon_arrow_back.svg"
    accessibleName: "Back"
    onTapped: Navigator.back()
}
