import QtQuick
import Zolt

// The exercise runs: its name, countdown and video, then either its form cues or the move count
// and the player controls, cross-fading.
Rectangle {
    id: root

    required property WorkoutSessionPageModel pageModel

    objectName: "workoutSessionShowExerciseScreen"
    color: ControlColors.surface

    Column {
        id: content
        y: 80
        width: parent.width
        spacing: 8

        TextLabel {
            heading: true
            x: 24
            width: parent.width - 48
            text: root.pageModel.exerciseName
            font: Theme.headlineMedium
            color: Theme.zoltNavy
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Item {
            width: parent.width
            height: root.pageModel.instructionsShown ? 0 : countdown.implicitHeight
            clip: true
            Behavior on height {
                NumberAnimation { duration: 500 }
            }

            TimerText {
                id: countdown
                anchors.horizontalCenter: parent.horizontalCenter
                duration: root.pageModel.duration
            }
        }

        CachedVideoPlayerWidget {
            width: parent.width
            height: 375
            exerciseVideoUrl: root.pageModel.videoUrl
        }

        Item {
            x: 16
            width: parent.width - 32
            height: 220

            InstructionsList {
                objectName: "sessionInstructions"
                anchors.fill: parent
                texts: root.pageModel.instructions
                color: Theme.sessionBuilder
                opacity: root.pageModel.instructionsShown ? 1 : 0
                visible: opacity > 0
                enabled: root.pageModel.instructionsShown
                Behavior on opacity {
                    NumberAnimation { duration: 500 }
                }
            }

            Column {
                anchors.fill: parent
                opacity: root.pageModel.instructionsShown ? 0 : 1
                visible: opacity > 0
                enabled: !root.pageModel.instructionsShown
                Behavior on opacity {
                    NumberAnimation { duration: 500 }
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 32

                    IconLabel {
                        icon: "qrc:/assets/type_icon.svg"
                        iconSize: 28
                        large: true
                        text: root.pageModel.modality
                    }
                    IconLabel {
                        icon: "qrc:/assets/stat_icon.svg"
                        iconSize: 28
                        large: true
                        text: root.pageModel.moveText
                    }
                }

                VideoPlayerControls {
                    width: parent.width
                    playing: root.pageModel.running
                    previousDoubleTapEnabled: root.pageModel.previousDoubleTapEnabled
                    onPrevious: root.pageModel.previous()
                    onPreviousDoubleTap: root.pageModel.previousDoubleTap()
                    onPlayPause: root.pageModel.playPause()
                    onNext: root.pageModel.next()
                }
            }
        }
    }

    // The bar over the top of the content.
    Item {
        x: 16
        y: 16
        width: parent.width - 32
        height: 80

        CircleIconButton {
            anchors.left: parent.left
            anchors.top: parent.top
            icon: "qrc:/assets/icon_arrow_back.svg"
            accessibleName: "Back"
            onTapped: {
                root.pageModel.back()
            }
        }

        SessionCapitalText {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -20
            width: parent.width - 120
            text: root.pageModel.blockName
            style: Theme.labelMedium
            color: Theme.zoltNavy
            elide: Text.ElideRight
        }

        Column {
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 8

            CircleIconButton {
                icon: "qrc:/assets/icon_sound.svg"
                accessibleName: "Audio settings"
                onTapped: {
                    root.pageModel.openAudioSettings()
                }
            }
            CircleIconButton {
                icon: "qrc:/assets/icon_info.svg"
                accessibleName: "Instructions"
                onTapped: root.pageModel.info()
            }
        }
    }
}
