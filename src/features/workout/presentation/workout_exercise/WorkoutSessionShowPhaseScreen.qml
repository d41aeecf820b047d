import QtQuick
import Zolt

// A block begins: its number and name, five seconds before the first exercise's preview.
Rectangle {
    id: root

    required property WorkoutSessionPageModel pageModel

    objectName: "workoutSessionShowPhaseScreen"
    color: Qt.alpha(Theme.zoltBeige, 0.4)

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 72
        width: parent.width - 48
        spacing: 32

        SessionHeadRow {
            anchors.horizontalCenter: parent.horizontalCenter
            label: root.pageModel.headLabel
            seconds: root.pageModel.seconds
            onBack: root.pageModel.phaseBack()
            onNext: root.pageModel.phaseNext()
        }

        RoundedContainer {
            width: parent.width
            height: 150

            Column {
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 8

                SessionCapitalText {
                    width: parent.width
                    text: root.pageModel.phaseText
                    style: Theme.labelSmall
                    color: Theme.zoltNavy
                }
                TextLabel {
                    heading: true
                    width: parent.width
                    text: root.pageModel.blockTitle
                    font: Theme.headlineLarge
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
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
