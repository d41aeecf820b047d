import QtQuick
import Zolt

// "/assessments": the skeleton while the list loads, the error page when it fails, the list.
Item {
    id: page
    objectName: "assessmentsListScreen"

    AssessmentsListPageModel {
        id: assessmentsList
    }

    Loader {
        anchors.fill: parent
        sourceComponent: assessmentsList.face === AssessmentsListPageModel.Content ? contentFace
                       : assessmentsList.face === AssessmentsListPageModel.Error ? errorFace : loadingFace
    }

    // qmllint disable unqualified
    Component {
        id: loadingFace
        AssessmentsLoadingList {}
    }
    Component {
        id: errorFace
        ErrorScreen {
            error: assessmentsList.errorText
        }
    }
    Component {
        id: contentFace
        AssessmentsList {
            pageModel: assessmentsList
        }
    }
    // qmllint enable unqualified
}
