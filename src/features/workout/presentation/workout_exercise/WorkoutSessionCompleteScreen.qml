import QtQuick
import Zolt

// The workout is done: its name, "Complete", and what it held.
Rectangle {
    id: root

    required property WorkoutSessionPageModel pageModel

    objectName: "workoutSessionCompleteScreen"
    color: Qt.alpha(Theme.zoltBeige, 0.4)

    CircleIconButton {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        icon: "qrc:/assets/icon_close.svg"
        accessibleName: "Close"
        onTapped: root.pageModel.close()
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 96
        width: parent.width - 48
        spacing: 16

        RoundedContainer {
            width: parent.width
            height: 130

            Column {
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 8

                SessionCapitalText {
                    width: parent.width
                    text: root.pageModel.workoutName
                    style: Theme.labelSmall
                    color: Theme.zoltNavy
                    wrapMode: Text.Wrap
                }
                TextLabel {
                    heading: true
                    width: parent.width
                    text: qsTr("Complete")
                    font: Theme.headlineLarge
                    color: Theme.zoltNavy
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        CardListTile {
            width: parent.width
            icon: "qrc:/assets/clock_icon.svg"
            title: qsTr("Time")
            value: root.pageModel.timeText
        }
        CardListTile {
            width: parent.width
            icon: "qrc:/assets/stat_icon.svg"
            title: qsTr("Exercises")
            value: root.pageModel.exercisesText
        }
        CardListTile {
            width: parent.width
            icon: "qrc:/assets/icon_body.svg"
            title: qsTr("Body Area")
            value: root.pageModel.bodyArea
        }
        CardListTile {
            width: parent.width
            icon: "qrc:/assets/type_icon.svg"
            title: qsTr("Focus")
            value: root.pageModel.modality
        }
    }

    PoweredByBottom {
        anchors.bottom: parent.bottom
        width: parent.width
        shadowVisible: false
        color: root.color
    }
}
