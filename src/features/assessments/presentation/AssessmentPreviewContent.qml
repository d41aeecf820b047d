import QtQuick
import Zolt

// What the user is about to do: "ASSESSMENT" and the label, the video, the form cues, and
// "INPUT SCORE" on to the confirm screen.
StackScaffold {
    id: content
    required property AssessmentPreviewPageModel pageModel

    objectName: "assessmentPreviewContent"
    color: Qt.alpha(Theme.assessments, 0.1)
    sheetTop: 120
    footerShadow: false

    Rectangle {
        id: tab
        objectName: "assessmentPreviewTab"
        anchors.horizontalCenter: parent.horizontalCenter
        y: -44
        width: Math.min(parent.width - 160, Math.max(title.implicitWidth, 120) + 32)
        height: 64
        radius: Theme.kSmallBorderRadiusCircular
        color: ControlColors.sheet

        Column {
            anchors.centerIn: parent
            width: parent.width - 16
            TextLabel {
                width: parent.width
                text: qsTr("ASSESSMENT")
                font: Theme.labelSmall
                color: Theme.assessments
                horizontalAlignment: Text.AlignHCenter
            }
            TextLabel {
                heading: true
                id: title
                width: parent.width
                text: content.pageModel.label
                font: Theme.headlineMedium
                color: Theme.zoltNavy
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
            }
        }
    }

    Column {
        id: column
        y: 48
        width: parent.width
        height: parent.height - y
        spacing: 16

        CachedVideoPlayerWidget {
            width: parent.width
            height: 240
            exerciseVideoUrl: content.pageModel.videoUrl
        }

        InstructionsList {
            x: 24
            width: parent.width - 48
            height: column.height - 240 - button.height - 3 * column.spacing
            texts: content.pageModel.cues
            color: Theme.assessments
        }

        FilledButton {
            id: button
            objectName: "inputScoreButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Input score").toUpperCase()
            color: Theme.assessments
            textColor: ControlColors.sheet
            Accessible.name: text
            onClicked: content.pageModel.inputScore()
        }
    }
}
