import QtQuick
import Zolt

// The line marked for qmllint is the loader's inline player reaching this file's ids, which QML
// allows and Qt 6.4's qmllint cannot follow.

// The full-screen dialog of "Switch sides" and "Complete": the label and the headline, the
// assessment's video with the completed badge, the primary button when it has an action and the
// secondary button. Only its buttons close it; a tap outside does nothing.
DialogLayer {
    id: root

    title: headline

    property string label
    property string headline
    property string primaryText
    property bool hasPrimaryAction
    property string secondaryText
    property string videoUrl

    signal primaryClicked()
    signal secondaryClicked()

    Rectangle {
        anchors.fill: parent
        color: Qt.alpha(Theme.zoltBlack, 0.5)
    }
    // Swallows taps outside the box.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: parent.width - 48
        height: content.height + 48
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.sheet

        Column {
            id: content
            y: 24
            width: parent.width
            spacing: 16

            Column {
                width: parent.width
                TextLabel {
                    width: parent.width
                    text: root.label.toUpperCase()
                    font: Theme.labelSmall
                    color: Theme.assessments
                    horizontalAlignment: Text.AlignHCenter
                }
                TextLabel {
                    objectName: "dialogHeadline"
                    heading: true
                    width: parent.width
                    text: root.headline
                    font: Theme.headlineLarge
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                }
            }

            Item {
                width: parent.width
                height: 200

                // The decorative tabs either side of the video.
                Rectangle {
                    x: 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 60
                    radius: 6
                    color: ControlColors.sheet
                }
                // The video loads only while the dialog shows.
                Loader {
                    id: video
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 48
                    height: parent.height
                    active: root.visible
                    sourceComponent: CachedVideoPlayerWidget {
                        exerciseVideoUrl: root.videoUrl // qmllint disable unqualified
                    }
                }
                Rectangle {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 60
                    radius: 6
                    color: ControlColors.sheet
                }
                AssessmentIconStatus {
                    diameter: 35
                    x: video.x + video.width - width / 2 - 8
                    y: -8
                }
            }

            FilledButton {
                objectName: "dialogPrimaryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 48
                visible: root.hasPrimaryAction
                text: root.primaryText.toUpperCase()
                color: Theme.assessments
                textColor: ControlColors.sheet
                Accessible.name: root.primaryText
                onClicked: root.primaryClicked()
            }

            TextLabel {
                objectName: "dialogSecondaryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.secondaryText.toUpperCase()
                font: Theme.labelLarge
                color: Theme.assessments
                padding: 8

                TapSurface {
                    anchors.fill: parent
                    accessibleName: root.secondaryText
                    onTapped: root.secondaryClicked()
                }
            }
        }
    }
}
