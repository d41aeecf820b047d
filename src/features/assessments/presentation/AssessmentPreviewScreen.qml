import QtQuick
import Zolt

// "/assessment/ID": the skeleton while the assessment loads, the error page when it fails, the
// preview.
Item {
    id: page
    objectName: "assessmentPreviewScreen"

    AssessmentPreviewPageModel {
        id: preview
    }

    Loader {
        anchors.fill: parent
        sourceComponent: preview.face === AssessmentPreviewPageModel.Content ? contentFace
                       : preview.face === AssessmentPreviewPageModel.Error ? errorFace : loadingFace
    }

    // qmllint disable unqualified
    Component {
        id: loadingFace
        AssessmentPreviewLoading {}
    }
    Component {
        id: errorFace
        ErrorScreen {
            error: preview.errorText
        }
    }
    Component {
        id: contentFace
        AssessmentPreviewContent {
            pageModel: preview
        }
    }
    // qmllint enable unqualified
}
