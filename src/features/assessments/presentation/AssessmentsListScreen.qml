import QtQuick
import Zolt

// "/assessments": the skeleton while the list loads, the error page when it fails, the list.
LoadingFaces {
    objectName: "assessmentsListScreen"
    pageModel: AssessmentsListPageModel {}
    skeleton: Qt.resolvedUrl("AssessmentsLoadingList.qml")
    content: Qt.resolvedUrl("AssessmentsList.qml")
}
