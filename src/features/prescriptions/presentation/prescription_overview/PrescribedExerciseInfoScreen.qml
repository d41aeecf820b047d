import QtQuick
import Zolt

// The running exercise: its name, countdown and video, then the player controls or, with the info
// button, its form tips; the sound button opens the walkthrough's audio settings.
Rectangle {
    id: root
    required property PrescriptionOverviewPageModel pageModel
    readonly property bool instructionsShown: pageModel.instructionsShown

    objectName: "prescribedExerciseInfoScreen"
    color: Qt.alpha(Theme.prescriptions, 0.1)

    Rectangle {
        id: sheet
        y: 80
        width: parent.width
        height: parent.height - y + radius
        radius: Theme.kMediumBorderRadiusCircular
        color: ControlColors.sheet
    }

    Column {
        id: top
        y: 40
        width: parent.width

        // 1. Back, the name card, sound and info.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16

            // Leaves at once, without a question.
            CustomBackButton {
                anchors.verticalCenter: parent.verticalCenter
            }
            RoundedContainer {
                width: 225
                height: nameColumn.height + 24

                Column {
                    id: nameColumn
                    anchors.centerIn: parent
                    width: parent.width - 24
                    spacing: 4
                    TextLabel {
                        width: parent.width
                        text: qsTr("PRESCRIPTION")
                        font: Theme.labelMedium
                        color: Theme.prescriptions
                        horizontalAlignment: Text.AlignHCenter
                    }
                    TextLabel {
                        heading: true
                        width: parent.width
                        text: root.pageModel.exerciseName
                        font: Theme.headlineMedium
                        color: Theme.zoltNavy
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                CircleIconButton {
                    objectName: "soundButton"
                    icon: "qrc:/assets/icon_sound.svg"
                    accessibleName: qsTr("Audio settings")
                    onTapped: root.pageModel.openAudioSettings()
                }
                CircleIconButton {
                    objectName: "infoButton"
                    icon: "qrc:/assets/icon_info.svg"
                    accessibleName: qsTr("Instructions")
                    onTapped: root.pageModel.toggleInstructions()
                }
            }
        }

        // 2. The countdown, folded away while the tips show.
        Item {
            width: parent.width
            height: root.instructionsShown ? 0 : countdown.implicitHeight + 8
            clip: true
            Behavior on height { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }

            TimerText {
                id: countdown
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                duration: root.pageModel.duration
                color: Theme.prescriptions
            }
        }
    }

    // 3. The video, with flexible space above and below.
    Item {
        anchors.top: top.bottom
        anchors.bottom: lower.top
        width: parent.width

        CachedVideoPlayerWidget {
            anchors.centerIn: parent
            width: parent.width
            height: Math.min(375, parent.height)
            exerciseVideoUrl: root.pageModel.videoUrl
        }
    }

    Column {
        id: lower
        anchors.bottom: parent.bottom
        width: parent.width

        // 4. The tips or the player controls, cross-fading; the hidden side takes no taps.
        Item {
            x: 16
            width: parent.width - 32
            height: 220

            InstructionsList {
                anchors.fill: parent
                texts: root.pageModel.instructions
                color: Theme.prescriptions
                opacity: root.instructionsShown ? 1 : 0
                visible: opacity > 0
                enabled: root.instructionsShown
                Behavior on opacity { NumberAnimation { duration: 500 } }
            }
            VideoPlayerControls {
                anchors.bottom: parent.bottom
                width: parent.width
                playing: root.pageModel.running
                opacity: root.instructionsShown ? 0 : 1
                visible: opacity > 0
                enabled: !root.instructionsShown
                Behavior on opacity { NumberAnimation { duration: 500 } }
                onPrevious: root.pageModel.restartPrescribedExercise()
                onPreviousDoubleTap: root.pageModel.setPreviousPrescribedExercise()
                onPlayPause: root.pageModel.pausePlayPrescribedExercise()
                onNext: root.pageModel.setNextPrescribedExercise()
            }
        }

        // 5. The footer.
        PoweredByBottom {
            width: parent.width
            color: ControlColors.sheet
            shadowVisible: false
        }
    }

    PrescriptionAudioSettingsDialog {
        pageModel: root.pageModel
    }
}
