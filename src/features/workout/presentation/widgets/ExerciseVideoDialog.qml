import QtQuick
import QtQuick.Controls.Basic
import Zolt

// The line marked for qmllint is the loader's inline player reaching this file's ids, which QML
// allows and Qt 6.4's qmllint cannot follow.

// An exercise's name above its looping video, in a modal box with a close button.
ModalPopup {
    id: root

    property string name
    property string videoUrl

    objectName: "exerciseVideoDialog"
    title: name
    anchors.centerIn: parent
    width: Math.min(345, (parent ? parent.width : 390) - 2 * 36)
    height: 355
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.surface
    }

    contentItem: Item {
        // Ids inside a deferred content item would make it immediate: a column lays it out instead.
        Column {
            y: 48
            width: parent.width
            spacing: 12

            TextLabel {
                x: 24
                width: parent.width - 48
                text: root.name
                font: Theme.titleMedium
                color: Theme.zoltNavy
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Item {
                width: parent.width
                height: 250
                clip: true

                Loader {
                    anchors.fill: parent
                    active: root.opened
                    sourceComponent: CachedVideoPlayerWidget {
                        exerciseVideoUrl: root.videoUrl // qmllint disable unqualified
                    }
                }
            }
        }

        CircleIconButton {
            objectName: "closeVideoDialogButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8
            size: 35
            icon: "qrc:/assets/icon_close.svg"
            accessibleName: qsTr("Close video")
            onTapped: root.close()
        }
    }
}
