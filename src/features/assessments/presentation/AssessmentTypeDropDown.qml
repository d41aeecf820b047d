import QtQuick
import Zolt

// "Drop-down": one panel per answer, its description as the header and its picture as the body.
// The panel of the picked answer is open; opening another picks it, closing the open one clears
// the pick.
Flickable {
    id: root

    required property AssessmentConfirmPageModel page

    objectName: "assessmentTypeDropDown"
    contentHeight: panels.height + 16
    clip: true

    AssessmentValueChoiceModel {
        id: choice
        page: root.page
    }

    CustomExpansionPanelList {
        id: panels
        y: 8
        width: root.width
        model: choice.options
        onExpansionChanged: (index, wasOpen) => choice.toggle(index, wasOpen)

        header: TextLabel {
            property int panelIndex
            property bool open
            leftPadding: 16
            topPadding: 12
            bottomPadding: 12
            font: Theme.bodyMedium
            color: Theme.zoltNavy
            wrapMode: Text.WordWrap
        }
        body: Rectangle {
            id: bodyBox
            property string picture
            height: 180
            color: ControlColors.sheet
            radius: Theme.kSmallBorderRadiusCircular

            CachedImage {
                anchors.fill: parent
                anchors.margins: 8
                url: bodyBox.picture
                fillMode: Image.PreserveAspectFit
            }
        }
    }
}
