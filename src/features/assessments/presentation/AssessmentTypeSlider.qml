import QtQuick
import Zolt

// "Video-Slider": the assessment's video on a player of its own and a slider that scrubs through
// it in whole seconds; letting go picks the position as a share of the video's length.
Item {
    id: root

    required property AssessmentConfirmPageModel page

    objectName: "assessmentTypeSlider"

    AssessmentTypeSliderModel {
        id: slider
        page: root.page
        videoSink: output.videoSink
    }

    EmptyVideo {
        anchors.fill: parent
        visible: !slider.hasVideo
    }

    CircularProgressIndicator {
        anchors.centerIn: parent
        visible: slider.hasVideo && !slider.ready
        running: visible
    }

    Column {
        anchors.fill: parent
        spacing: 16
        visible: slider.ready

        LateVideoOutput {
            id: output
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, (parent.height - scrub.height - parent.spacing) * slider.aspectRatio)
            height: width / slider.aspectRatio
        }

        CustomSlider {
            id: scrub
            objectName: "scoreSlider"
            width: parent.width
            to: slider.maximum
            current: slider.position
            // The score is how far into the video the movement still looks right.
            Accessible.name: qsTr("%1 score, position in the video").arg(root.page.label)
            valueText: qsTr("%1 of %2 seconds").arg(Math.floor(value)).arg(Math.floor(to))
            onChanging: (value) => slider.dragging(value)
            onChangeCompleted: (value) => slider.dragEnded(value)
        }
    }
}
