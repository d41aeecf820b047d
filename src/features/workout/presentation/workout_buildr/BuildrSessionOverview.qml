pragma ComponentBehavior: Bound

import QtQuick
import Zolt

// "/buildr-session-overview": the generated workout before it starts: its area, name, four
// chips, description, and each block with its exercises, whose info buttons show their videos.
// "GET STARTED" opens the session.
Rectangle {
    id: page

    objectName: "buildrSessionOverview"
    color: Qt.alpha(Theme.sessionBuilder, 0.1)

    // The system back closes the exercise video as its close button does, and only the video.
    function handleBack(): bool {
        if (!overview.videoDialogOpen)
            return false
        overview.closeVideoDialog()
        return true
    }

    BuildrSessionOverviewPageModel {
        id: overview
    }

    Rectangle {
        y: 200
        width: parent.width
        height: parent.height
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.sheet
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: 56
        anchors.bottomMargin: startButton.height + 48
        contentHeight: column.height + 24
        clip: true

        Column {
            id: column
            x: 16
            width: parent.width - 32
            spacing: 12

            Item {
                width: parent.width
                height: 35

                CircleIconButton {
                    objectName: "overviewBackButton"
                    visible: overview.canGoBack
                    x: 8
                    size: 35
                    icon: "qrc:/assets/icon_arrow_back.svg"
                    accessibleName: qsTr("Back")
                    onTapped: overview.goBack()
                }
            }

            TextLabel {
                width: parent.width
                text: overview.areaOfBody
                font: Theme.labelSmall
                color: Theme.zoltNavy
                horizontalAlignment: Text.AlignHCenter
            }

            TextLabel {
                heading: true
                objectName: "overviewWorkoutName"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(315, parent.width)
                text: overview.name
                font: Theme.headlineMedium
                color: Theme.zoltNavy
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 2
                spacing: 8

                Repeater {
                    model: [
                        { icon: "qrc:/assets/clock_icon.svg", text: overview.durationText },
                        { icon: "qrc:/assets/stat_icon.svg", text: overview.exercisesText },
                        { icon: "qrc:/assets/type_icon.svg", text: overview.modality },
                        { icon: "qrc:/assets/weight_icon.svg", text: overview.equipmentText }
                    ]

                    RoundedContainer {
                        id: chip
                        required property var modelData
                        width: (column.width - 8) / 2
                        height: Math.max(48, chipLabel.implicitHeight + 24)
                        radius: Theme.kSmallBorderRadiusCircular

                        IconLabel {
                            id: chipLabel
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            icon: chip.modelData.icon
                            text: chip.modelData.text
                            iconSize: 24
                        }
                    }
                }
            }

            TextLabel {
                width: parent.width
                text: overview.description
                font: Theme.bodyMedium
                color: Theme.zoltBlack
                wrapMode: Text.WordWrap
            }

            Repeater {
                model: overview.rows

                // A block's heading or an exercise, as the row's kind says.
                Item {
                    id: row
                    required property int index
                    required property int kind
                    required property string text
                    required property string image
                    readonly property bool heading: kind === WorkoutOverviewRowListModel.Block

                    width: column.width
                    height: heading ? blockHeading.height : exerciseItem.height

                    TextLabel {
                        id: blockHeading
                        visible: row.heading
                        topPadding: 12
                        text: row.text
                        font: Theme.labelSmall
                        color: Theme.zoltNavy
                    }
                    ListItemExercise {
                        id: exerciseItem
                        visible: !row.heading
                        width: row.width
                        name: row.text
                        imageUrl: row.heading ? "" : row.image
                        onInfoTapped: overview.showVideoDialog(row.index)
                    }
                }
            }
        }
    }

    FilledButton {
        id: startButton
        objectName: "getStartedButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        text: qsTr("GET STARTED")
        color: Theme.sessionBuilder
        textColor: ControlColors.surface
        Accessible.name: text
        onClicked: overview.getStarted()
    }

    // How far the session's media are fetched: a thin line along the top edge of the button,
    // inside its rounded ends, gone when done. It takes no taps and moves nothing.
    Item {
        id: preparationLine
        objectName: "preparationProgress"
        visible: overview.preparing
        x: startButton.x + startButton.height / 2
        y: startButton.y + 4
        width: startButton.width - startButton.height
        height: 3
        Accessible.role: Accessible.ProgressBar
        Accessible.name: qsTr("Preparing the session")

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: startButton.textColor
            opacity: 0.35
        }

        Rectangle {
            objectName: "preparationProgressFill"
            width: parent.width * overview.preparationProgress
            height: parent.height
            radius: height / 2
            color: startButton.textColor
        }
    }

    ExerciseVideoDialog {
        id: videoDialog
        parent: page
        name: overview.videoDialogName
        videoUrl: overview.videoDialogUrl
        onClosed: overview.closeVideoDialog()
    }

    Connections {
        target: overview
        function onVideoDialogChanged() {
            if (overview.videoDialogOpen)
                videoDialog.open()
            else
                videoDialog.close()
        }
    }
}
