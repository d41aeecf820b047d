import QtQuick
import Zolt

// The lines marked for qmllint are delegates reaching this file's ids, which QML allows and
// Qt 6.4's qmllint cannot follow.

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
            width: list.width // qmllint disable unqualified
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
                text: content.pageModel.completeText // qmllint disable unqualified
                font: Theme.titleMedium
                color: Theme.zoltNavy
            }
        }

        delegate: AssessmentItem {
            required property var model
            x: 16
            width: list.width - 32 // qmllint disable unqualified
            label: model.label
            description: model.description
            thumbnail: model.thumbnail
            done: model.done
            onTapped: content.pageModel.openAssessment(model.assessmentId) // qmllint disable unqualified
        }
    }
}
