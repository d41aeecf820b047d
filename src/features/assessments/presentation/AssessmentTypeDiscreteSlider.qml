import QtQuick
import Zolt

// "Discrete slider": the picture of the value under the handle and a slider over the values; the
// picture follows, and the value is picked, when a drag ends.
Item {
    id: root

    required property AssessmentConfirmPageModel page

    objectName: "assessmentTypeDiscreteSlider"

    AssessmentTypeDiscreteSliderModel {
        id: slider
        page: root.page
    }

    TextLabel {
        anchors.centerIn: parent
        visible: slider.empty
        text: qsTr("Empty Values")
        font: Theme.bodyLarge
        color: Theme.zoltNavy
    }

    Column {
        anchors.fill: parent
        spacing: 16
        visible: !slider.empty

        CachedImage {
            objectName: "discreteSliderPicture"
            width: parent.width
            height: parent.height - scrub.height - parent.spacing
            url: slider.picture
            fillMode: Image.PreserveAspectFit
        }

        CustomSlider {
            id: scrub
            objectName: "scoreSlider"
            width: parent.width
            to: slider.maximum
            current: slider.position
            Accessible.name: qsTr("%1 score").arg(root.page.label)
            valueText: slider.answer
            onChangeCompleted: (value) => slider.dragEnded(value)
        }
    }
}
