import QtQuick
import Zolt

// An exercise of a workout as a rounded card: its picture, its name, and an info button that
// shows its video.
RoundedContainer {
    id: root

    property string name
    property string imageUrl

    signal infoTapped()

    implicitWidth: parent ? parent.width : 358
    implicitHeight: 88
    radius: Theme.kMediumBorderRadiusCircular

    Row {
        x: 12
        width: parent.width - 24
        height: parent.height
        spacing: 12

        CachedImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: 64
            radius: Theme.kSmallBorderRadiusCircular
            url: root.imageUrl
        }

        TextLabel {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 64 - 44 - 24
            text: root.name
            font: Theme.titleSmall
            color: Theme.zoltNavy
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44

            TapSurface {
                objectName: "exerciseInfoButton"
                anchors.fill: parent
                radius: width / 2
                accessibleName: qsTr("Video of %1").arg(root.name)
                onTapped: root.infoTapped()
            }
            TintedIcon {
                anchors.centerIn: parent
                width: 24
                height: 24
                source: "qrc:/assets/icon_info.svg"
            }
        }
    }
}
