import QtQuick
import Zolt

// Five seconds before the next exercise: its name and video, the countdown, back and next.
Rectangle {
    id: root
    required property PrescriptionOverviewPageModel pageModel

    objectName: "prescribedExercisePreviewScreen"
    color: Qt.alpha(Theme.zoltBeige, 0.4)

    Column {
        y: 56
        width: parent.width
        spacing: 24

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24

            CircleIconButton {
                objectName: "previewBackButton"
                anchors.verticalCenter: parent.verticalCenter
                icon: "qrc:/assets/icon_arrow_back.svg"
                accessibleName: qsTr("Back")
                onTapped: root.pageModel.setPreviousPrescribedExercise()
            }
            Column {
                width: 100
                TextLabel {
                    width: parent.width
                    text: qsTr("get ready").toUpperCase()
                    font: Theme.labelMedium
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                }
                TimerText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    duration: root.pageModel.previewSeconds
                    color: Theme.prescriptions
                }
            }
            CircleIconButton {
                objectName: "previewNextButton"
                anchors.verticalCenter: parent.verticalCenter
                icon: "qrc:/assets/icon_arrow_next.svg"
                accessibleName: qsTr("Next")
                onTapped: root.pageModel.showPrescribedExerciseInfo()
            }
        }

        Column {
            width: parent.width
            spacing: 8

            TextLabel {
                width: parent.width
                text: qsTr("next prescription").toUpperCase()
                font: Theme.labelSmall
                color: Theme.prescriptions
                horizontalAlignment: Text.AlignHCenter
            }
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
        }

        RoundedContainer {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: 300
            clip: true

            CachedVideoPlayerWidget {
                anchors.centerIn: parent
                width: parent.width
                height: 375
                exerciseVideoUrl: root.pageModel.videoUrl
            }
        }
    }

    PoweredByBottom {
        anchors.bottom: parent.bottom
        width: parent.width
        color: "transparent"
        shadowVisible: false
    }
}
