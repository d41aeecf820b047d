import QtQuick
import Zolt

// The frame of the module's stacked pages: a tinted page, a light sheet with rounded top corners
// from sheetTop down, the back button at the top left and, when asked, the "Powered by" footer.
// The body starts 72 below the top and ends at the footer.
Rectangle {
    id: root

    default property alias body: bodyArea.data
    property alias sheetColor: sheet.color
    property real sheetTop: 200
    property bool showFooter: true
    property bool footerShadow: true

    color: ControlColors.surface

    Rectangle {
        id: sheet
        y: root.sheetTop
        width: parent.width
        height: parent.height
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.sheet
    }

    Item {
        id: bodyArea
        anchors.fill: parent
        anchors.topMargin: 72
        anchors.bottomMargin: footer.visible ? footer.height : 0
    }

    Item {
        x: 24
        y: 36
        width: parent.width - 48
        height: 72

        CustomBackButton {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    PoweredByBottom {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.showFooter
        color: ControlColors.sheet
        shadowVisible: root.footerShadow
    }
}
