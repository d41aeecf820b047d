import QtQuick
import Zolt

// The five-second preview of the next exercise: its name and its video.
Rectangle {
    id: root

    required property WorkoutSessionPageModel pageModel

    objectName: "workoutSessionComingUpScreen"
    color: Qt.alpha(Theme.zoltBeige, 0.4)

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 72
        width: parent.width - 48
        spacing: 16

        SessionHeadRow {
            anchors.horizontalCenter: parent.horizontalCenter
            label: root.pageModel.headLabel
            seconds: root.pageModel.seconds
            onBack: root.pageModel.comingUpBack()
            onNext: root.pageModel.comingUpNext()
        }

        TextLabel {
            width: parent.width
            text: qsTr("NEXT EXERCISE")
            font: Theme.labelSmall
            color: Theme.zoltNavy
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

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: 300
            radius: Theme.kMediumBorderRadiusCircular
            color: Theme.zoltBeige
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
        shadowVisible: false
        color: root.color
    }
}
