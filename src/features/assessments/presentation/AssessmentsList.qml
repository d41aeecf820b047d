import QtQuick
import Zolt

// The delegates below reach this file's ids, as QML allows for components declared inline.
// qmllint disable unqualified

// The title, "N/M complete" and one card per assessment; the footer casts its shadow once the
// list is long enough to pass under it.
StackScaffold {
    id: content
    required property AssessmentsListPageModel pageModel

    objectName: "assessmentsList"
    color: Qt.alpha(Theme.assessments, 0.1)
    footerShadow: pageModel.footerShadow

    ListView {
        id: list
        objectName: "assessmentsListView"
        anchors.fill: parent
        clip: true
        spacing: 12
        model: content.pageModel.items
        bottomMargin: 24

        header: Column {
            width: list.width
            bottomPadding: 24
            spacing: 8

            TextLabel {
                heading: true
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Assessments")
                font: Theme.headlineLarge
                color: Theme.assessments
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.effect: CardShadow { offset: Qt.point(0, 3); blur: 6 }
            }
            TextLabel {
                objectName: "assessmentsCompleteCount"
                anchors.horizontalCenter: parent.horizontalCenter
                text: content.pageModel.completeText
                font: Theme.titleMedium
                color: Theme.zoltNavy
            }
        }

        delegate: AssessmentItem {
            required property var model
            x: 16
            width: list.width - 32
            label: model.label
            description: model.description
            thumbnail: model.thumbnail
            done: model.done
            onTapped: content.pageModel.openAssessment(model.assessmentId)
        }
    }
}
