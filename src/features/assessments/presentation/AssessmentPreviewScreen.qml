import QtQuick
import Zolt

// "/assessment/ID": the skeleton while the assessment loads, the error page when it fails, the
// preview.
LoadingFaces {
    objectName: "assessmentPreviewScreen"
    pageModel: AssessmentPreviewPageModel {}
    skeleton: Qt.resolvedUrl("AssessmentPreviewLoading.qml")
    content: Qt.resolvedUrl("AssessmentPreviewContent.qml")
}
