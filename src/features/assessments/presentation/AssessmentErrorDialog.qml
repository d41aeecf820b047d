import QtQuick
import Zolt

// "Error" with the failure's text and "Close"; a tap outside closes it too (and the page's system
// back).
DialogLayer {
    id: root

    title: qsTr("Error")

    property string message

    signal closed()

    objectName: "assessmentErrorDialog"

    Rectangle {
        anchors.fill: parent
        color: Qt.alpha(Theme.zoltBlack, 0.5)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.closed()
    }

    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 64
        height: column.height + 48
        radius: Theme.kSmallBorderRadiusCircular
        color: ControlColors.sheet

        // Taps on the box itself stay inside it.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            TextLabel {
                heading: true
                text: qsTr("Error")
                font: Theme.headlineSmall
                color: Theme.zoltNavy
            }
            TextLabel {
                objectName: "assessmentErrorText"
                width: parent.width
                text: root.message
                font: Theme.bodyMedium
                color: Theme.zoltBlack
                wrapMode: Text.Wrap
            }
            TextLabel {
                anchors.right: parent.right
                text: qsTr("Close")
                font: Theme.labelLarge
                color: Theme.assessments
                padding: 8

                TapSurface {
                    anchors.fill: parent
                    accessibleName: qsTr("Close")
                    onTapped: root.closed()
                }
            }
        }
    }
}
