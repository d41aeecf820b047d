import QtQuick
import Zolt

// "/workout-session-screen": the sub-screen of the session engine's state (phase, preview,
// exercise, completion), the audio settings and leave dialogs of the exercise screen, a page
// saying so when the workout holds no exercise, and the error page when no workout is loaded.
Item {
    id: page
    objectName: "workoutSessionScreen"

    WorkoutSessionPageModel {
        id: session
    }

    // The system back does what the screen's own back does.
    function handleBack(): bool {
        return session.systemBack()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (session.face) {
            case WorkoutSessionPageModel.Phase: return phaseFace
            case WorkoutSessionPageModel.ComingUp: return comingUpFace
            case WorkoutSessionPageModel.Exercise: return exerciseFace
            case WorkoutSessionPageModel.Complete: return completeFace
            case WorkoutSessionPageModel.NoExercises: return emptyFace
            case WorkoutSessionPageModel.Error: return errorFace
            }
            return null
        }
    }

    // The faces reach the page model through the page's scope: a Loader of Qt 6.4 cannot make
    // components bound to their creation context.
    // qmllint disable unqualified
    Component {
        id: phaseFace
        WorkoutSessionShowPhaseScreen {
            pageModel: session
        }
    }
    Component {
        id: comingUpFace
        WorkoutSessionComingUpScreen {
            pageModel: session
        }
    }
    Component {
        id: exerciseFace
        WorkoutSessionShowExerciseScreen {
            pageModel: session
        }
    }
    Component {
        id: completeFace
        WorkoutSessionCompleteScreen {
            pageModel: session
        }
    }
    Component {
        id: errorFace
        ErrorScreen {
            error: session.errorText
        }
    }
    Component {
        id: emptyFace
        Rectangle {
            color: Qt.alpha(Theme.zoltBeige, 0.4)

            Column {
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 24

                TextLabel {
                    width: parent.width
                    text: qsTr("This workout has no exercises to play.")
                    font: Theme.headlineMedium
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                CircleIconButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "qrc:/assets/icon_arrow_back.svg"
                    accessibleName: "Back"
                    onTapped: session.phaseBack()
                }
            }
        }
    }
    // qmllint enable unqualified

    // The dialogs follow the page model: it closes them when the screen under them changes.
    DialogFrame {
        id: audioSettingsDialog
        objectName: "audioSettingsDialog"
        wanted: session.dialog === WorkoutSessionPageModel.AudioSettings
        title: qsTr("Audio Settings")
        onCloseTapped: session.closeAudioSettings()
        onDismissed: session.dismissDialog()

        AudioSettingsContent {
            width: parent.width
            engine: AudioSettingsModel.Workout
            onConfirmed: session.confirmAudioSettings()
        }
    }

    DialogFrame {
        id: leaveDialog
        objectName: "leaveDialog"
        wanted: session.dialog === WorkoutSessionPageModel.Leave
        title: qsTr("Leave without finishing?")
        onCloseTapped: session.stayAndFinish()
        onDismissed: session.dismissDialog()

        TextLabel {
            heading: true
            width: parent.width
            text: qsTr("Leave without finishing?")
            font: Theme.headlineMedium
            color: Theme.zoltNavy
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        TextLabel {
            width: parent.width
            text: qsTr("If you leave now, this session won’t be saved.")
            font: Theme.bodyLarge
            color: Theme.zoltBlack
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        FilledButton {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(300, parent.width)
            text: qsTr("stay and finish").toUpperCase()
            color: Theme.sessionBuilder
            textColor: ControlColors.surface
            onClicked: session.stayAndFinish()
        }
        TapSurface {
            anchors.horizontalCenter: parent.horizontalCenter
            width: leaveText.implicitWidth + 32
            height: 40
            accessibleName: leaveText.text
            onTapped: session.leaveAnyway()

            TextLabel {
                id: leaveText
                anchors.centerIn: parent
                text: qsTr("leave anyway").toUpperCase()
                font: Theme.labelLarge
                color: Theme.sessionBuilder
            }
        }
    }
}
